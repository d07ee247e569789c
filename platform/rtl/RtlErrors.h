#pragma once
// Errors raised by the runtime library: streams, files and text conversions.

#include "platform/core/Exception.h"

namespace zyl {

/// A stream could not deliver or take the requested bytes.
class EStreamError : public Exception {
public:
  using Exception::Exception;
};

/// ReadBuffer found fewer bytes than requested ("Stream read error").
class EReadError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// WriteBuffer could not write every byte ("Stream write error").
class EWriteError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// A file could not be opened; the message names the file and the reason.
class EFOpenError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// A file could not be created; the message names the file and the reason.
class EFCreateError : public EStreamError {
public:
  using EStreamError::EStreamError;
};

/// An operation on a text file failed (not open, wrong direction, or a system error).
class EInOutError : public Exception {
public:
  using Exception::Exception;
};

/// A text could not be converted to a number or date, or a format was invalid.
class EConvertError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace zyl
