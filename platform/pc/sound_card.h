// The sound card: a DSP that plays what DMA channel 1 brings it. Without an audio device there is no card.
#pragma once

#include <cstdint>

#include "platform/host/audio.h"

namespace pc {

using host::SILENT_SAMPLE;

constexpr uint16_t SOUND_CARD_BASE = 0x220;
constexpr int SOUND_CARD_LINE = 5;

// Ports, counted from the card's base.
constexpr uint16_t DSP_RESET_PORT = 0x6;
constexpr uint16_t DSP_READ_PORT = 0xA;
constexpr uint16_t DSP_WRITE_PORT = 0xC;   // reads as DSP_BUSY or not
constexpr uint16_t DSP_STATUS_PORT = 0xE;  // reading it also acknowledges the card's interrupt

constexpr uint8_t DSP_BUSY = 0x80;
constexpr uint8_t DSP_DATA_WAITING = 0x80;
constexpr uint8_t DSP_READY = 0xAA;  // the answer to a reset

constexpr uint8_t DSP_PLAY = 0x14;               // then the length less one, low byte first
constexpr uint8_t DSP_SET_TIME_CONSTANT = 0x40;  // then 256 less the microseconds of a sample
constexpr uint8_t DSP_HALT = 0xD0;
constexpr uint8_t DSP_SPEAKER_ON = 0xD1;
constexpr uint8_t DSP_SPEAKER_OFF = 0xD3;
constexpr uint8_t DSP_RAISE_INTERRUPT = 0xF2;

constexpr int MICROSECONDS_PER_SECOND = 1'000'000;
// For rates that have one.
constexpr uint8_t TimeConstantOf(int rate) { return 256 - MICROSECONDS_PER_SECOND / rate; }
constexpr int RateOf(uint8_t timeConstant) { return MICROSECONDS_PER_SECOND / (256 - timeConstant); }

void InstallSoundCard(host::Audio& audio);

}  // namespace pc
