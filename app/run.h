#ifndef SIGCONV_APP_RUN_H_
#define SIGCONV_APP_RUN_H_

// One whole run: the exit status is 0 after a complete listing, 1 for a wrong
// number of arguments and -1 when a file cannot be opened, read or written.
int RunConverter(int argc, char** argv);

#endif  // SIGCONV_APP_RUN_H_
