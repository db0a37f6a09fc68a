// The runtime exceptions of the archive layer: an error number and a
// message, like the exceptions the rest of the program shows as
// "Exception <number>: <message>".
#pragma once

#include <QString>

#include <stdexcept>

// Base of every exception raised by the archive layer.
class RuntimeException : public std::runtime_error {
 public:
  RuntimeException(int errorNumber, const QString& message)
      : std::runtime_error(message.toStdString()), errorNumber_(errorNumber), message_(message) {}
  int ErrorNumber() const { return errorNumber_; }
  QString Message() const { return message_; }

 private:
  int errorNumber_;
  QString message_;
};

// A file or stream could not be opened, read or written, or a stream was
// used in a direction it does not support.
class IOException : public RuntimeException {
 public:
  explicit IOException(const QString& message = QString(), int errorNumber = 0)
      : RuntimeException(errorNumber, message) {}
};

// A feature that the running system cannot provide.
class UnsupportedPlatformException : public RuntimeException {
 public:
  explicit UnsupportedPlatformException(const QString& message = QString()) : RuntimeException(0, message) {}
};

// An object that is absent (or not open) was used.
class NilObjectException : public RuntimeException {
 public:
  explicit NilObjectException(const QString& message = QString()) : RuntimeException(0, message) {}
};

// A value lies outside the range a format can hold.
class OutOfBoundsException : public RuntimeException {
 public:
  explicit OutOfBoundsException(const QString& message = QString()) : RuntimeException(0, message) {}
};
