#pragma once
// The exceptions of the save-data framework. Each message says what failed and on which file,
// member or key; the save-data workers log these messages as they stand.

#include <stdexcept>

namespace Utils {

// A cipher refused its input or failed: bad key or vector, wrong padding, another key pair.
class CryptoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not in the expected encoding (Base64).
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A save file that cannot be written, read or understood, or a refused file name.
class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Utils
