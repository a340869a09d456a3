#pragma once

#include <string>

namespace dz {

class Engine;
class Random;
class WallClock;

// A made-up device id of 48 symbols from 0-9 and a-z. The first 4 symbols depend on the device
// name alone, the next 12 on the calendar time in seconds, the rest on the milliseconds since the
// app started.
std::string fakeUUID(Random& random, const std::string& deviceName, const WallClock& clock,
                     const Engine& engine);

// The platform's device id as the configuration can store it: letters in lower case, the other
// characters of the configuration's value set kept, everything else dropped. Empty when nothing
// usable is left. An id with other characters would stop the configuration's reading at its line.
std::string storableDeviceId(const std::string& platformId);

}  // namespace dz
