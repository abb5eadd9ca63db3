// Starts a program the way a shell with job control runs a job, so that a job-control stop
// (SIGTSTP) can stop it. As the session leader of a pseudo-terminal the program's process group
// would have no parent inside the session but outside the group: an orphaned group, where the
// system discards SIGTSTP. A keeper process joins the group from a group of its own in the
// session, as a shell's job has the shell; both go when the program ends.
// Usage: JobControlStart PROGRAM [ARGUMENT...]. The program replaces this process (same pid).
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void CloseTerminal() {
    for (int descriptor = 0; descriptor < 3; ++descriptor) close(descriptor);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 127;
    const pid_t group = getpid();
    int ready[2];
    if (pipe(ready) != 0) return 127;
    if (fork() == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setpgid(0, 0);
        const pid_t keeper = fork();
        if (keeper == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            setpgid(0, group);
            close(ready[0]);
            [[maybe_unused]] const ssize_t sent = write(ready[1], "k", 1);
            close(ready[1]);
            CloseTerminal();
            for (;;) pause();
        }
        close(ready[0]);
        close(ready[1]);
        CloseTerminal();
        waitpid(keeper, nullptr, 0);
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(ready[0], &byte, 1);
    close(ready[0]);
    execv(argv[1], argv + 1);
    return 127;
}
