// Runs a program and writes its peak resident memory, in KiB, and the processor time it took,
// user and system, as the last line of standard error ("peak_memory_kib N cpu_seconds S"),
// with its exit status as its own. A launcher this small keeps the
// figure the program's: a child forked from a large process (Python) starts out with the
// parent's pages counted. For the benchmark only.
//
//     peak_memory PROGRAM [ARGUMENTS...]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: peak_memory PROGRAM [ARGUMENTS...]\n", stderr);
        return 2;
    }
    const pid_t child = fork();
    if (child < 0) return 127;
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return 127;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::fprintf(stderr, "peak_memory_kib %ld cpu_seconds %.6f\n", usage.ru_maxrss, cpu);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}
