#include "lintel/shell/formatter/vector_slots.h"

#include <map>

#include "platform/dos/process.h"
#include "platform/pc/vectors.h"

namespace lintel {
namespace {

struct Capture {
    uint8_t vector;
    pc::FarPointer savedVector;
};

std::map<int, Capture> VectorSlots;  // those in use

}  // namespace

bool CaptureVector(uint8_t vector, int slot, pc::FarPointer target) {
    if (slot < 1 || slot > VECTOR_SLOT_COUNT || VectorSlots.contains(slot)) return false;
    VectorSlots[slot] = {vector, pc::GetVector(vector)};
    pc::SetVector(vector, target);
    return true;
}

void RestoreVector(int slot) {
    if (const auto freed = VectorSlots.extract(slot)) {
        pc::SetVector(freed.mapped().vector, freed.mapped().savedVector);
    }
}

void RestoreAllVectors() {
    for (int slot = VECTOR_SLOT_COUNT; slot >= 1; --slot) RestoreVector(slot);
}

void InitVectorSlotUnit() {
    VectorSlots.clear();
    dos::AddExitProcedure(RestoreAllVectors);
}

}  // namespace lintel
