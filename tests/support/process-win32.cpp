/*
 * Runs a program through CreateProcessW, with its standard error sent to a temporary file that is
 * read back after the child ends. Arguments are widened and quoted into one command line, and the
 * three standard streams are passed as inheritable handles. The other helpers give the Windows
 * answers to what differs between platforms.
 */
#include <windows.h>

#include <fstream>
#include <sstream>

#include "process.h"

namespace {

std::wstring Widened(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int size = static_cast<int>(text.size());
  // The first call only measures. As the size is given, the length counts no terminating zero.
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

// Quotes one argument so that the child's C runtime splits it back unchanged:
// backslashes are literal except in front of a quote, which they then escape.
std::wstring Quoted(const std::wstring& argument) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are held back until the next character shows whether they must be doubled: a\"b
    // has one before the quote, so three are written and then the quote.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // Doubled because the closing quote follows; otherwise the last backslash would escape it.
  quoted.append(2 * backslashes, L'\\');
  quoted += L'"';
  return quoted;
}

HANDLE OpenInheritable(const wchar_t* path, DWORD access, DWORD disposition) {
  // The TRUE makes the handle inheritable, without which the child could not use it.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  return CreateFileW(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The child writes to the same standard output as the tests, as on POSIX.
HANDLE InheritableStandardOutput() {
  HANDLE copy = INVALID_HANDLE_VALUE;
  const HANDLE own = GetStdHandle(STD_OUTPUT_HANDLE);
  if (own != nullptr && own != INVALID_HANDLE_VALUE &&
      DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE,
                      DUPLICATE_SAME_ACCESS)) {
    return copy;
  }
  return OpenInheritable(L"NUL", GENERIC_WRITE, OPEN_EXISTING);
}

// A status that the program itself could not give, with the system's reason.
int NotStarted() { return -1000 - static_cast<int>(GetLastError()); }

}  // namespace

// Windows hands a parent the whole 32-bit exit code, so -1 stays -1.
int FailureStatus() { return -1; }

bool HasLinksAndFullDevice() { return false; }

bool MakeNamedPipe(const std::filesystem::path&) { return false; }

std::string NativeLineEnds(const std::string& text) {
  std::string native;
  for (const char c : text) {
    if (c == '\n') native += '\r';
    native += c;
  }
  return native;
}

ProcessResult RunProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& workingFolder) {
  wchar_t folder[MAX_PATH + 1];
  wchar_t errorPath[MAX_PATH + 1];
  ProcessResult result;
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"sgc", 0, errorPath) == 0) {
    result.status = NotStarted();
    return result;
  }
  // GetTempFileNameW has already created the file; this opens it again, emptied, with a handle the
  // child can inherit.
  const HANDLE error = OpenInheritable(errorPath, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE input = OpenInheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  const HANDLE output = InheritableStandardOutput();

  std::wstring commandLine = Quoted(program.wstring());
  for (const auto& argument : arguments) commandLine += L" " + Quoted(Widened(argument));
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = error;
  PROCESS_INFORMATION child = {};
  const std::wstring folderName = workingFolder.wstring();
  // CreateProcessW may write to the command line, so it gets a mutable buffer. The TRUE after the
  // two null attributes lets the child inherit the handles.
  if (CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, folderName.c_str(), &startup, &child)) {
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(child.hProcess, &code);
    result.status = static_cast<int>(code);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
  } else {
    // Taken before the handles are closed, since later calls may change the last error. Error 2
    // gives -1002.
    result.status = NotStarted();
  }
  for (const HANDLE handle : {error, input, output}) {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }

  std::ifstream text(std::filesystem::path(errorPath), std::ios::binary);
  std::stringstream contents;
  contents << text.rdbuf();
  result.standardError = contents.str();
  // The file must be closed first, as the stream's open handle would keep DeleteFileW from
  // removing it.
  text.close();
  DeleteFileW(errorPath);
  return result;
}
