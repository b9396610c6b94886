// The main of both test programs: every test starts with the library as it
// was loaded, whatever the test before it left behind, so that a program
// passes when all its tests run in one process as well as one by one.
#include <gtest/gtest.h>

#include "kurvex_testing.h"

namespace {

class LibraryReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { KxTestResetLibrary(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new LibraryReset);
    return RUN_ALL_TESTS();
}
