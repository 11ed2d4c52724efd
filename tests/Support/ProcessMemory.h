#pragma once

#include <fstream>
#include <string>

// This process's memory as Linux reports it, for the benchmarks' peak figures.
namespace ProcessMemory {

// Starts the peak (VmHWM) again from the current resident size.
inline void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A field of /proc/self/status given in kB ("VmRSS:", "VmHWM:"), in MB; 0 when absent.
inline double statusMegabytes(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(std::string(field).size())) / 1024;
    return 0;
}

} // namespace ProcessMemory
