// The framework's exception family. File and archive exceptions carry a cause code and the
// name of the file concerned; their user-readable texts come from fixed tables.
#pragma once

#include "framework/core/StdStr.h"

#include <exception>

namespace tw {

class ZI3RException : public std::exception {
public:
    ~ZI3RException() override = default;
    // The user-readable text, already translated; empty for the root class.
    virtual TStdStr ErrorMessage() const { return TStdStr(); }
    const char* what() const noexcept override;

private:
    mutable TStdStr what_;
};

class ZI3RMemoryException : public ZI3RException {
public:
    TStdStr ErrorMessage() const override;
};

class ZI3RFileException : public ZI3RException {
public:
    enum Cause {
        kNone = 0,
        kGeneric = 1,
        kFileNotFound = 2,
        kBadPath = 3,
        kTooManyOpenFiles = 4,
        kAccessDenied = 5,
        kInvalidFile = 6,
        kRemoveCurrentDir = 7,
        kDirectoryFull = 8,
        kBadSeek = 9,
        kHardIo = 10,
        kSharingViolation = 11,
        kLockViolation = 12,
        kDiskFull = 13,
        kEndOfFile = 14,
        kInvalidParameter = 15,
    };

    ZI3RFileException(int cause, int osError, TStdStr fileName);
    int Cause() const { return cause_; }
    int OsError() const { return osError_; }
    const TStdStr& FileName() const { return fileName_; }
    TStdStr ErrorMessage() const override;

    // The file cause for a Windows error code; codes the table does not list are generic.
    static int CauseFromOsError(unsigned long osError);

private:
    int cause_;
    int osError_;
    TStdStr fileName_;
};

class ZI3RArchiveException : public ZI3RException {
public:
    enum Cause {
        kNone = 0,
        kGeneric = 1,
        kReadOnly = 2,
        kEndOfFile = 3,
        kWriteOnly = 4,
        kBadIndex = 5,
        kBadClass = 6,
        kBadSchema = 7,
    };

    ZI3RArchiveException(int cause, TStdStr fileName);
    int Cause() const { return cause_; }
    const TStdStr& FileName() const { return fileName_; }
    TStdStr ErrorMessage() const override;

private:
    int cause_;
    TStdStr fileName_;
};

class ZI3RNotSupportedException : public ZI3RException {
public:
    TStdStr ErrorMessage() const override;
};

class ZI3RSimpleTextException : public ZI3RException {
public:
    explicit ZI3RSimpleTextException(TStdStr text) : text_(std::move(text)) {}
    TStdStr ErrorMessage() const override { return text_; }

private:
    TStdStr text_;
};

// Throws a ZI3RFileException for a failed Windows file call; does nothing for code 0.
void ThrowOsError(unsigned long osError, const TStdStr& fileName);

}  // namespace tw
