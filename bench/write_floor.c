/* The system calls an import of every capacity cannot do without, and nothing else, so that
 * the import's time can be read against them: a change-set of CHANGESET_BYTES written under
 * another name, flushed, renamed and its folder flushed; then each of the first N records of
 * STADIUM.DAT read again and its 4 capacity bytes written (the bytes it read, so that the
 * folder stays as it was and every run does the same); then STADIUM.DAT flushed. With "runs",
 * the records are read again 840 at a time (64 KiB) and each such run written by one call
 * from its first capacity to its last, as an import that writes neighbours together does.
 * With "mark", the change-set's state byte is also written and flushed, as the import ends.
 *
 *   write_floor STADIUM.DAT N HISTORY_FOLDER CHANGESET_BYTES [runs] [mark]
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kRecordSize = 78, kCapacityOffset = 60, kRecordsPerRun = 65536 / kRecordSize };

static void Must(int ok, const char* what) {
    if (!ok) {
        perror(what);
        exit(1);
    }
}

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr, "usage: %s STADIUM.DAT N HISTORY_FOLDER CHANGESET_BYTES [runs] [mark]\n",
                argv[0]);
        return 2;
    }
    const long records = atol(argv[2]);
    const size_t bytes = (size_t)atol(argv[4]);
    int runs = 0, mark = 0;
    for (int i = 5; i < argc; ++i) {
        runs |= strcmp(argv[i], "runs") == 0;
        mark |= strcmp(argv[i], "mark") == 0;
    }
    const int data = open(argv[1], O_RDWR | O_CLOEXEC);
    Must(data >= 0, argv[1]);

    /* A new name every run, as the import takes one. */
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    char path[4096], partial[4200];
    snprintf(path, sizeof path, "%s/%020lld-%d.changeset", argv[3],
             (long long)now.tv_sec * 1000000000LL + now.tv_nsec, (int)getpid());
    snprintf(partial, sizeof partial, "%s.partial", path);
    char* changeSet = calloc(bytes, 1);
    Must(changeSet != NULL, "calloc");
    const int history = open(partial, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Must(history >= 0, partial);
    Must(pwrite(history, changeSet, bytes, 0) == (ssize_t)bytes, "pwrite");
    Must(fsync(history) == 0, "fsync");
    close(history);
    Must(rename(partial, path) == 0, "rename");
    const int folder = open(argv[3], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Must(folder >= 0 && fsync(folder) == 0, argv[3]);
    close(folder);

    static unsigned char run[kRecordsPerRun * kRecordSize];
    for (long i = 0; runs && i < records; i += kRecordsPerRun) {
        const long count = records - i < kRecordsPerRun ? records - i : kRecordsPerRun;
        const off_t at = (off_t)i * kRecordSize;
        const size_t span = (size_t)(count - 1) * kRecordSize + 4;
        Must(pread(data, run, (size_t)count * kRecordSize, at) == count * kRecordSize, "pread");
        Must(pwrite(data, run + kCapacityOffset, span, at + kCapacityOffset) == (ssize_t)span,
             "pwrite");
    }
    for (long i = 0; !runs && i < records; ++i) {
        const off_t at = (off_t)i * kRecordSize;
        Must(lseek(data, at, SEEK_SET) == at, "lseek");
        Must(read(data, run, kRecordSize) == kRecordSize, "read");
        Must(lseek(data, at + kCapacityOffset, SEEK_SET) == at + kCapacityOffset, "lseek");
        Must(write(data, run + kCapacityOffset, 4) == 4, "write");
    }
    Must(fsync(data) == 0, "fsync");

    if (mark) {
        const int again = open(path, O_WRONLY | O_CLOEXEC);
        Must(again >= 0 && pwrite(again, "C", 1, 20) == 1 && fsync(again) == 0, path);
        close(again);
    }
    return 0;
}
