// SPDX-License-Identifier: MIT
#pragma once
// A SQLite VFS over the system's own that fails the N-th open, read, write, sync or truncate, as
// SQLite's own test harness does: once (a passing fault) or from then on (a disk that is full or
// has gone). While it lives it is the default VFS, so the store under test uses it unchanged.
// Shared by the store's fault test and the save fuzz target; one at a time per process.
#include <sqlite3.h>

#include <cstring>

namespace store_test {

class FaultVfs {
  public:
    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.zName = "liftoff-fault";
        vfs_.pNext = nullptr;
        vfs_.xOpen = &FaultVfs::Open;
        Self() = this;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        Self() = nullptr;
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Counts from zero again; the `n`-th operation from now fails (1 is the next), and with
    // `persistent` every one after it too. 0 fails nothing.
    void FailAt(long n, bool persistent) {
        count_ = 0;
        failed_ = 0;
        failAt_ = n;
        persistent_ = persistent;
    }
    void Off() { FailAt(0, false); }
    // Operations since the last FailAt or Off, and how many of them failed.
    long count() const { return count_; }
    long failed() const { return failed_; }

  private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;  // the system VFS's file, right after this one
    };

    static FaultVfs*& Self() {
        static FaultVfs* self = nullptr;
        return self;
    }
    // True when this operation is to fail.
    static bool Fails() {
        FaultVfs* self = Self();
        if (self == nullptr) return false;
        ++self->count_;
        const bool fail =
            self->failAt_ > 0 &&
            (self->count_ == self->failAt_ || (self->persistent_ && self->count_ > self->failAt_));
        if (fail) ++self->failed_;
        return fail;
    }
    // A disk that stays broken is a full one; a passing fault an I/O error.
    static int WriteError() {
        return Self() != nullptr && Self()->persistent_ ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags,
                    int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->base.pMethods = nullptr;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        if (Fails()) return SQLITE_CANTOPEN;
        sqlite3_vfs* real = Self() != nullptr ? Self()->real_ : sqlite3_vfs_find("unix");
        (void)vfs;
        const int rc = real->xOpen(real, name, f->real, flags, outFlags);
        if (f->real->pMethods == nullptr) return rc;
        static sqlite3_io_methods methods;
        methods = *f->real->pMethods;
        methods.xClose = &FaultVfs::Close;
        methods.xRead = &FaultVfs::Read;
        methods.xWrite = &FaultVfs::Write;
        methods.xTruncate = &FaultVfs::Truncate;
        methods.xSync = &FaultVfs::Sync;
        methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        methods.xLock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xLock(Real(f), lock);
        };
        methods.xUnlock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xUnlock(Real(f), lock);
        };
        methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        if (methods.iVersion >= 2) {
            methods.xShmMap = [](sqlite3_file* f, int page, int size, int extend,
                                 void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            };
            methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            };
            methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
            methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
                return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
            };
        }
        if (methods.iVersion >= 3) {
            methods.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                // Reads through memory would bypass the faults: none are offered.
                (void)f;
                (void)offset;
                (void)amount;
                *out = nullptr;
                return SQLITE_OK;
            };
            methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
            };
        }
        f->base.pMethods = &methods;
        return rc;
    }
    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
        if (Fails()) return SQLITE_IOERR_READ;
        return Real(f)->pMethods->xRead(Real(f), out, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        if (Fails()) return WriteError();
        return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (Fails()) return SQLITE_IOERR_TRUNCATE;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        if (Fails()) return SQLITE_IOERR_FSYNC;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    long count_ = 0, failed_ = 0, failAt_ = 0;
    bool persistent_ = false;
};

}  // namespace store_test
