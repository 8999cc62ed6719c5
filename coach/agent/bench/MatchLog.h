#pragma once
// A synthetic message log of a whole match as the coach would record it from
// a protocol 7 server: date line, init reply, parameters, player types, team
// names, then every cycle's see_global with 22 players and the referee's and
// players' hear messages.

#include <cstdio>

struct MatchLogOptions {
    int cycles = 6000;
    char side = 'l';
    unsigned seed = 7;
};

// Writes the log; returns the number of lines written.
long WriteMatchLog(std::FILE* out, const MatchLogOptions& options);
