#pragma once

class QApplication;

// One start of the program in a process of its own (bench_start.cpp): the
// benchmark program runs it instead of the benchmarks when given START_EINMAL.
inline constexpr const char* START_EINMAL = "--start-einmal";
int StartEinmal(QApplication& App);
