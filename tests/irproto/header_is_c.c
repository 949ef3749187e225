/* Compiled as C: the public header must be usable from C, and the support levels must
 * tell decodable, renderable and unknown names apart. */
#include <stdio.h>

#include "decodeir.h"

struct LevelCase {
  const char* name;
  int32_t level;
};

int main(void) {
  static const struct LevelCase cases[] = {
      {"NEC1", DECODEIR_DECODES_AND_RENDERS},
      {"Sony12", DECODEIR_DECODES_AND_RENDERS},
      {"NEC", DECODEIR_DECODES},
      {"nec1", DECODEIR_UNSUPPORTED},
      {"", DECODEIR_UNSUPPORTED},
  };
  int failures = 0;
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    int32_t got = ProtocolSupportLevel(cases[i].name);
    if (got != cases[i].level) {
      printf("ProtocolSupportLevel(\"%s\") = %d, expected %d\n", cases[i].name, (int)got,
             (int)cases[i].level);
      ++failures;
    }
  }
  if (ProtocolSupportLevel(NULL) != DECODEIR_UNSUPPORTED) ++failures;
  return failures == 0 ? 0 : 1;
}
