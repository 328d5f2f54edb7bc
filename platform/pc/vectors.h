// The interrupt vector table. A native handler is given a far address, so that vectors can be saved,
// compared and put back like any other pointer.
#pragma once

#include "platform/pc/memory.h"

namespace pc {

using InterruptHandler = void (*)();

constexpr uint8_t OPCODE_IRET = 0xCF;

FarPointer GetVector(uint8_t number);
void SetVector(uint8_t number, FarPointer target);

FarPointer AddressOf(InterruptHandler handler);
// Does nothing unless `target` is the address of a native handler.
void CallHandler(FarPointer target);

// Points every vector at an IRET.
void ResetVectors();

}  // namespace pc
