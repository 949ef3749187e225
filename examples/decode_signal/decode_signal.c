/* Decodes one IR signal given on the command line with the installed decoder
 * library, printing one line per protocol it recognises:
 *
 *   decode_signal FREQUENCY ONCE... [';' REPEAT...]
 *
 * FREQUENCY is the carrier in hertz (0 if unknown); the durations are in
 * microseconds, on and off alternating: the once part, then after an argument
 * ";" the part a held button repeats. */
#include <decodeir.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { kMaxDurations = 1024 };

static int ParseNumber(const char* text, int32_t* value) {
  char* end = NULL;
  const long number = strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 0 || number > 1000000) return 0;
  *value = (int32_t)number;
  return 1;
}

int main(int argc, char** argv) {
  int32_t bursts[kMaxDurations];
  int32_t frequency = 0;
  int once = -1;
  int count = 0;
  if (argc < 3 || !ParseNumber(argv[1], &frequency)) {
    fprintf(stderr, "use: decode_signal FREQUENCY ONCE... [';' REPEAT...]\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], ";") == 0 && once < 0) {
      once = count;
    } else if (count == kMaxDurations || !ParseNumber(argv[i], &bursts[count++])) {
      fprintf(stderr, "not a duration, or too many: %s\n", argv[i]);
      return 1;
    }
  }
  if (once < 0) once = count;
  /* Each part is whole on-off pairs; the decoder wants the parts' pair counts,
   * so an odd part is an error here rather than a guess. */
  if (once % 2 != 0 || (count - once) % 2 != 0) {
    fprintf(stderr, "each part needs whole on-off pairs\n");
    return 1;
  }
  const int32_t oncePairs = once / 2;
  const int32_t repeatPairs = (count - once) / 2;

  DecoderContext context = {{0, 0}};
  for (;;) {
    /* Texts preset to zeros and numbers to -1, as the interface asks. */
    DecodeResult result;
    memset(&result, 0, sizeof result);
    result.device = result.subdevice = result.command = -1;
    for (int i = 0; i < DECODEIR_HEX_CODES; ++i) result.hexCodes[i] = -1;
    DecodeIR(context.words, bursts, frequency, oncePairs, repeatPairs, result.protocol,
             &result.device, &result.subdevice, &result.command, result.hexCodes, result.misc,
             result.error);
    if (result.protocol[0] == '\0') break;
    printf("%s", result.protocol);
    if (result.device >= 0) printf(" D=%d", (int)result.device);
    if (result.subdevice >= 0) printf(" S=%d", (int)result.subdevice);
    if (result.command >= 0) printf(" F=%d", (int)result.command);
    if (result.misc[0] != '\0') printf(" {%s}", result.misc);
    printf("\n");
  }
  return 0;
}
