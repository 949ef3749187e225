// The tests' entry point on Windows. Standard output goes out in binary mode:
// CTest, when it runs the tests under Wine from a POSIX host, reads the test
// list line by line, and a carriage return would end up in every test name.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>

#include <cstdio>

int main(int argc, char** argv) {
  _setmode(_fileno(stdout), _O_BINARY);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
