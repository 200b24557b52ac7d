// The heap in large pages. Memory a report touches for the first time costs
// a fault per 4 KiB page, and under a hypervisor that fault is dear; in 2 MiB
// pages it is a fault each 512. Only the C library chooses how its heap is
// mapped, and it reads that choice (GLIBC_TUNABLES) once, as the process
// starts: the server runs itself again with it set, unless it is set.
//
//   int main(int argc, char** argv) { ReiniciaComPaginasGrandes(argv); ... }
#pragma once

#include <optional>
#include <string>

// The GLIBC_TUNABLES that adds large pages to `atuais` (null: none set);
// nothing when `atuais` already says how the heap is mapped.
std::optional<std::string> TunablesComPaginasGrandes(const char* atuais);

// Runs the program again with large pages asked for; returns when they
// already were, or when it cannot.
void ReiniciaComPaginasGrandes(char** argv);
