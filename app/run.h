#ifndef SIGCONV_APP_RUN_H_
#define SIGCONV_APP_RUN_H_

// Points where a test steps into a run: what another process could do between
// the run's own steps.
struct RunHooks {
  // Called with the listing's name once the capture file is open, at the last
  // moment before the name is opened, after anything the run checks by name.
  void (*beforeListingOpen)(const char* listing) = nullptr;
};

// One whole run: the exit status is 0 after a complete listing, 1 for a wrong
// number of arguments and -1 when a file cannot be opened, read or written.
int RunConverter(int argc, char** argv, const RunHooks& hooks = {});

#endif  // SIGCONV_APP_RUN_H_
