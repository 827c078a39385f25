#pragma once
// Failures of the event controller: a handler whose signature does not fit the handlers already
// registered under its key. The message names the key; the registry is left as it was.

#include <stdexcept>
#include <string>

namespace Utils {

class EventSignatureError : public std::runtime_error {
public:
    EventSignatureError(const std::string& eventName, const std::string& what)
        : std::runtime_error("event '" + eventName + "': " + what), m_eventName(eventName) {}
    const std::string& EventName() const { return m_eventName; }

private:
    std::string m_eventName;
};

// The stored handlers cannot be taken as handlers of the one-argument form's type.
class EventCastError : public EventSignatureError {
public:
    explicit EventCastError(const std::string& eventName)
        : EventSignatureError(eventName,
                              "the registered handlers cannot be taken as handlers of this argument type") {}
};

// A handler cannot be combined with, or removed from, handlers of another signature.
class EventArgumentError : public EventSignatureError {
public:
    EventArgumentError(const std::string& eventName, const char* operation)
        : EventSignatureError(eventName,
                              std::string("cannot ") + operation +
                                  " a handler whose signature differs from the registered handlers'") {}
};

}  // namespace Utils
