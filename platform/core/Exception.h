#pragma once
// Root of every error the framework and the components raise.

#include <stdexcept>
#include <string>

namespace zyl {

/// An error with a message meant for the user of the program. Components derive one class
/// per module from it; the message is the whole text, already formatted.
class Exception : public std::runtime_error {
public:
  explicit Exception(const std::string& Message) : std::runtime_error(Message) {}
  std::string Message() const { return what(); }
};

}  // namespace zyl
