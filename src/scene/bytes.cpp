#include "scene/bytes.h"

namespace okn {

void throwOutOfBounds(std::size_t off, std::size_t n, std::size_t size) {
  throw OutOfBounds("read of " + std::to_string(n) + " bytes at offset " + std::to_string(off) + " past the end (" +
                    std::to_string(size) + " bytes)");
}

}  // namespace okn
