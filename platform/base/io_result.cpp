/*
 * Keeps one pending result for the whole program, which taking resets to Ok.
 */
#include "platform/base/io_result.h"

#include <utility>

namespace dos {
namespace {

IoResult Pending = IoResult::Ok;

}  // namespace

IoResult Record(IoResult result) { return Pending = result; }

IoResult TakeIoResult() { return std::exchange(Pending, IoResult::Ok); }

}  // namespace dos
