/*
 * Takes the oldest queued error code before clearing the queue, then formats it into a bounded
 * local buffer.
 */
#include "engine/io/openssl_error_text.h"

#include <openssl/err.h>

namespace engine {

std::string TakeOpenSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return "unknown OpenSSL error";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return text;
}

}  // namespace engine
