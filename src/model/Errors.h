#pragma once
#include <stdexcept>
#include <string>

namespace qm {

// The errors that leave a command and reach the application's error report.
struct EStreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// A read that could not deliver the bytes it asked for.
struct EReadError : EStreamError {
  EReadError() : EStreamError("Stream read error") {}
};
struct EWriteError : EStreamError {
  EWriteError() : EStreamError("Stream write error") {}
};
// A file that cannot be opened or created.
struct EFOpenError : EStreamError {
  using EStreamError::EStreamError;
};
struct EFCreateError : EStreamError {
  using EStreamError::EStreamError;
};
// A text that is not a number.
struct EConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace qm
