// Writes a synthetic full-match message log for the coach's off-line replay:
//   coach_make_match_log FILE [CYCLES]
#include "MatchLog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    // A missing file name is an error, with the usage on stderr and status 2; asking for help
    // prints the same text on stdout with status 0.
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout,
                     "usage: coach_make_match_log FILE [CYCLES]\n"
                     "Writes a message log of CYCLES (default 6000) cycles of see_global with 22 players\n"
                     "and the referee's and players' hear messages, for coach -off_coach on -mat_file_name FILE.\n");
        return argc < 2 ? 2 : 0;
    }
    MatchLogOptions options;
    if (argc > 2)
        options.cycles = std::atoi(argv[2]);
    // atoi gives 0 for text that is not a number, so "abc" is refused here too. This comes before
    // fopen, which would empty an existing file.
    if (options.cycles <= 0) {
        std::fprintf(stderr, "coach_make_match_log: CYCLES must be a positive number\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    long lines = WriteMatchLog(out, options);
    // Output is buffered, so a full disk may show only when fclose writes out the rest.
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%s: %ld lines, %d cycles\n", argv[1], lines, options.cycles);
    return 0;
}
