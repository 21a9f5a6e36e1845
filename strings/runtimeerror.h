// A run-time error: the launcher's one way of signalling failure, a number with its description,
// numbered as the classic run-time errors users and support staff know.
#pragma once

#include <QString>
#include <exception>
#include <string>

class RuntimeError : public std::exception {
public:
    enum Number {
        InvalidProcedureCall = 5,
        Overflow = 6,
        OutOfMemory = 7,
        SubscriptOutOfRange = 9,
        TypeMismatch = 13,
        InternalError = 51,
        FileNotFound = 53,
        PermissionDenied = 70,
        PathFileAccessError = 75,
        PathNotFound = 76,
    };

    // An error with its standard description.
    explicit RuntimeError(Number number);
    RuntimeError(int number, const QString& description);

    int number() const noexcept { return mNumber; }
    const QString& description() const noexcept { return mDescription; }
    const char* what() const noexcept override { return mWhat.c_str(); }

    // The standard description of a known number, empty for others.
    static QString standardDescription(int number);

private:
    int mNumber;
    QString mDescription;
    std::string mWhat;
};
