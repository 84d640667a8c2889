#pragma once
// The nesting count of running database-maintenance operations, shared by the whole process.
#include <cstdint>

// The count of database-maintenance operations running now (0 when none runs); each raises it
// while it runs and lowers it when it ends, so that other parts of the program can keep out of
// their way.
std::int32_t& MaintenanceDepth();
