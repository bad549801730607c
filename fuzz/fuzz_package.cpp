// libFuzzer target: the ADDin package reader on any bytes. A damaged package
// may only end in a PackageError; anything else is a fault.
#include <cstddef>
#include <cstdint>

#include "addin/package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  okn::Bytes bytes(data, data + size);
  try {
    okn::addin::Package p = okn::addin::readPackage(bytes);
    if (p.end > bytes.size()) __builtin_trap();
  } catch (const okn::addin::PackageError& e) {
    if (e.offset > bytes.size()) __builtin_trap();
  }
  return 0;
}
