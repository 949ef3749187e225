#ifndef SIGCONV_TESTS_SUPPORT_PROCESS_H_
#define SIGCONV_TESTS_SUPPORT_PROCESS_H_

#include <filesystem>
#include <string>
#include <vector>

struct ProcessResult {
  int status = 0;  // the exit status as the platform reports it (-1 reads 255 on POSIX)
  std::string standardError;
};

// Runs `program` with `arguments` in `workingFolder` and waits for it.
ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder);

// What the platform reports for an exit status of -1.
int FailureStatus();

// Symbolic links and /dev/full, which some tests need, exist here.
bool HasLinksAndFullDevice();

// A named pipe at `path`; false where the platform has none.
bool MakeNamedPipe(const std::filesystem::path& path);

// `text` with its line ends as the platform's text files and streams have
// them: "\r\n" on Windows.
std::string NativeLineEnds(const std::string& text);

#endif  // SIGCONV_TESTS_SUPPORT_PROCESS_H_
