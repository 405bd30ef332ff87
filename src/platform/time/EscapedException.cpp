/*
 * Turns the exception being handled into a message on stderr, then aborts.
 */
#include "platform/time/EscapedException.h"

#include "platform/scene/Node.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace purrnal {

void abortOnEscapedException(const char* work, NodeRef owner) {
    std::string reason = "an exception that is not a std::exception";
    try {
        // Rethrows the current exception to learn its type; with none in flight, this would call
        // std::terminate before anything is printed.
        throw;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    std::string name = owner ? owner->name() : std::string("(gone)");
    std::fprintf(stderr,
                 "purrnal: an exception escaped %s of node \"%s\": %s\n"
                 "purrnal: scheduled work must catch its own exceptions; stopping.\n",
                 work, name.c_str(), reason.c_str());
    std::abort();
}

} // namespace purrnal
