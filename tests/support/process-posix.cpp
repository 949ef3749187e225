/*
 * Runs a program by fork and exec, with its standard error sent to a temporary file that the
 * parent reads once the child has ended. The other helpers give the POSIX answers to what differs
 * between platforms.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "process.h"

int FailureStatus() { return 255; }

bool HasLinksAndFullDevice() { return true; }

bool MakeNamedPipe(const std::filesystem::path& path) { return mkfifo(path.c_str(), 0600) == 0; }

std::string NativeLineEnds(const std::string& text) { return text; }

ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder) {
  char errorPath[] = "/tmp/sigconv-stderr-XXXXXX";
  const int errorFile = mkstemp(errorPath);
  ProcessResult result;
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    // execv takes pointers to non-const characters, hence the copies.
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    dup2(errorFile, STDERR_FILENO);
    if (chdir(workingFolder.c_str()) != 0) _exit(127);
    execv(name.c_str(), argv.data());
    // Reached only if execv fails; _exit keeps the child from flushing stdio buffers copied from
    // the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Death by a signal falls below any exit status: signal 9 gives -1009.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - WTERMSIG(status);
  std::ifstream error(errorPath, std::ios::binary);
  std::stringstream text;
  text << error.rdbuf();
  result.standardError = text.str();
  close(errorFile);
  unlink(errorPath);
  return result;
}
