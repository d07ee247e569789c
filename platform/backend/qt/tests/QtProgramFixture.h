#pragma once
// Tests that run as a Qt program of a user's own: the suite creates the QApplication, and
// the framework lets go of Qt before it goes.

#include "platform/ui/TApplication.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace zyl::testing_support {

class QtProgram : public testing::Test {
protected:
  static void SetUpTestSuite() {
    static int Argc = 1;
    static char Name[] = "qt_program_test";
    static char* Argv[] = {Name, nullptr};
    App() = std::make_unique<QApplication>(Argc, Argv);
  }
  static void TearDownTestSuite() {
    Application().Finish();
    App().reset();
  }

private:
  static std::unique_ptr<QApplication>& App() {
    static std::unique_ptr<QApplication> Instance;
    return Instance;
  }
};

}  // namespace zyl::testing_support
