/*
 * Registers a SQLite VFS in front of the system's one and makes it the default, so databases
 * opened without naming a VFS go through it. Each opened file gets a File record, with the
 * system's own file object in the same memory block right behind it. A call arrives on the record,
 * is put to the hook through Ask if its operation has an Op, and then goes on to the object
 * behind. The hook is one static, so only one object may live at a time, and databases opened
 * through it have to be closed before it ends.
 */
#pragma once

// Puts a hook between SQLite and the system for the life of one object: every
// open, read, write, truncation, sync, lock and deletion of a file by any store
// opened meanwhile is shown to the hook first, which lets it go on (SQLITE_OK)
// or fails it with the code returned. Tests make passing I/O errors with it,
// and copy the files at each write to see what a kill there would leave.

#include <sqlite3.h>

#include <cstring>
#include <functional>
#include <string>

class StoreFileHook {
public:
    // Closing, unlocking, size queries and the other calls without a value here go to the system
    // unasked.
    enum class Op { Open, Read, Write, Truncate, Sync, Lock, Delete };
    using Hook = std::function<int(Op, const std::string& path)>;

    explicit StoreFileHook(Hook hook)
    {
        Current() = std::move(hook);
        // Looked up before registering: afterwards the same call would return this hook's own
        // table, and each forwarded call would lead back to itself.
        real = sqlite3_vfs_find(nullptr);
        // The copy keeps the system's functions for whatever is not replaced below.
        vfs = *real;
        vfs.zName = "rimshot-test-hook";
        // SQLite allocates szOsFile bytes per file, so the size has to cover the record and the
        // system's object behind it.
        vfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
        vfs.pAppData = real;
        vfs.xOpen = &OpenFile;
        vfs.xDelete = &DeleteFile;
        sqlite3_vfs_register(&vfs, 1);
    }
    ~StoreFileHook()
    {
        sqlite3_vfs_unregister(&vfs);
        Current() = nullptr;
    }
    // SQLite holds the address of the vfs member while it is registered, so the object must stay
    // where it was built.
    StoreFileHook(const StoreFileHook&) = delete;
    StoreFileHook& operator=(const StoreFileHook&) = delete;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::string* path;
    };

    // Static because the file callbacks receive a sqlite3_file and no pointer to this object.
    static Hook& Current()
    {
        static Hook hook;
        return hook;
    }
    static int Ask(Op op, const std::string& path) { return Current() ? Current()(op, path) : SQLITE_OK; }
    // The cast holds because base is the first member of File.
    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

    static int OpenFile(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
    {
        File* own = Of(file);
        // SQLite calls xClose only if pMethods is set, so with the record zeroed a failed open
        // leaves nothing to close.
        std::memset(own, 0, sizeof(File));
        // SQLite passes a null name for temporary files; the hook sees those as an empty path.
        std::string path = name ? name : "";
        if (int rc = Ask(Op::Open, path); rc != SQLITE_OK)
            return rc;
        own->real = reinterpret_cast<sqlite3_file*>(own + 1);
        // The system's table is passed, not this one, whose pAppData and szOsFile have been
        // changed.
        int rc = Real(vfs)->xOpen(Real(vfs), name, own->real, flags, outFlags);
        if (rc != SQLITE_OK) {
            own->real = nullptr;
            return rc;
        }
        // Held by pointer because SQLite supplies raw memory and runs no constructor or destructor
        // on it; Close deletes the string.
        own->path = new std::string(path);
        own->base.pMethods = &methods;
        return SQLITE_OK;
    }
    static int DeleteFile(sqlite3_vfs* vfs, const char* name, int syncFolder)
    {
        if (int rc = Ask(Op::Delete, name); rc != SQLITE_OK)
            return rc;
        return Real(vfs)->xDelete(Real(vfs), name, syncFolder);
    }

    static int Close(sqlite3_file* file)
    {
        File* own = Of(file);
        int rc = own->real->pMethods->xClose(own->real);
        delete own->path;
        return rc;
    }
    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
    {
        // The hook is asked first, so a failure it returns leaves the real file untouched. Write,
        // Truncate, Sync and Lock keep the same order.
        if (int rc = Ask(Op::Read, *Of(file)->path); rc != SQLITE_OK)
            return rc;
        return Of(file)->real->pMethods->xRead(Of(file)->real, buffer, amount, offset);
    }
    static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
    {
        if (int rc = Ask(Op::Write, *Of(file)->path); rc != SQLITE_OK)
            return rc;
        return Of(file)->real->pMethods->xWrite(Of(file)->real, buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* file, sqlite3_int64 size)
    {
        if (int rc = Ask(Op::Truncate, *Of(file)->path); rc != SQLITE_OK)
            return rc;
        return Of(file)->real->pMethods->xTruncate(Of(file)->real, size);
    }
    static int Sync(sqlite3_file* file, int flags)
    {
        if (int rc = Ask(Op::Sync, *Of(file)->path); rc != SQLITE_OK)
            return rc;
        return Of(file)->real->pMethods->xSync(Of(file)->real, flags);
    }
    static int FileSize(sqlite3_file* file, sqlite3_int64* size)
    {
        return Of(file)->real->pMethods->xFileSize(Of(file)->real, size);
    }
    static int Lock(sqlite3_file* file, int level)
    {
        if (int rc = Ask(Op::Lock, *Of(file)->path); rc != SQLITE_OK)
            return rc;
        return Of(file)->real->pMethods->xLock(Of(file)->real, level);
    }
    static int Unlock(sqlite3_file* file, int level) { return Of(file)->real->pMethods->xUnlock(Of(file)->real, level); }
    static int CheckReservedLock(sqlite3_file* file, int* out)
    {
        return Of(file)->real->pMethods->xCheckReservedLock(Of(file)->real, out);
    }
    static int FileControl(sqlite3_file* file, int op, void* arg)
    {
        return Of(file)->real->pMethods->xFileControl(Of(file)->real, op, arg);
    }
    static int SectorSize(sqlite3_file* file) { return Of(file)->real->pMethods->xSectorSize(Of(file)->real); }
    static int DeviceCharacteristics(sqlite3_file* file)
    {
        return Of(file)->real->pMethods->xDeviceCharacteristics(Of(file)->real);
    }

    // Version 1: no shared memory and no memory mapping, which the store's
    // rollback journal does not use.
    static inline const sqlite3_io_methods methods = {
        1,     &Close,     &Read,   &Write,          &Truncate,   &Sync,       &FileSize,
        &Lock, &Unlock,    &CheckReservedLock, &FileControl, &SectorSize, &DeviceCharacteristics,
        nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };

    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
};
