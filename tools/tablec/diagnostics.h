#pragma once
// Faults found in the human-edited table sources, each tied to a file and line, collected so
// that one run reports all of them. Reports only; never stops or writes anything.

#include <string>
#include <string_view>
#include <vector>

namespace tablec {

struct Fault {
    std::string file;
    int line = 0;
    std::string reason;
};

class Diagnostics {
public:
    void Report(std::string_view file, int line, std::string reason);

    bool Empty() const { return m_faults.empty(); }
    const std::vector<Fault>& Faults() const { return m_faults; }
    // One "FILE:LINE: reason" line per fault, in the order found.
    std::string Format() const;

private:
    std::vector<Fault> m_faults;
};

}  // namespace tablec
