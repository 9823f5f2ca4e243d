/*
 * Copies what a location manager reports into the one shared record that scripts read. Each
 * callback of the delegate overwrites its part of the record and sets the matching status; a
 * failure marks both location and heading as failed.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "Classes/ScreenManagerIPhone.h"

#include <cmath>

LocationRecord& GetLocationRecord()
{
    static LocationRecord record;
    return record;
}

LocationServiceDelegate& GetLocationServiceDelegate()
{
    static LocationServiceDelegate delegate;
    return delegate;
}

void LocationServiceDelegate::DidFailWithError()
{
    LocationRecord& r = GetLocationRecord();
    r.locationStatus = r.headingStatus = 3;
}

void LocationServiceDelegate::DidUpdateToLocation(const DeviceLocation& l)
{
    LocationRecord& r = GetLocationRecord();
    r.locationStatus = 2;
    r.latitude = l.latitude;
    r.longitude = l.longitude;
    r.altitude = l.altitude;
    r.horizontalAccuracy = l.horizontalAccuracy;
    r.verticalAccuracy = l.verticalAccuracy;
    r.timestamp = l.timestamp;
}

void LocationServiceDelegate::DidUpdateHeading(const DeviceHeading& h)
{
    LocationRecord& r = GetLocationRecord();
    // The correction turns the heading with the screen. Adding 360 first keeps the fmod argument
    // from going negative: heading 10 in orientation 3 gives 10 + 360 - 270 = 100, and in
    // orientation 4 it gives 280.
    double c = 0;
    switch (GetScreenManagerIPhone().GetScreenOrientation())
    {
    case 2:
        c = -180;
        break;
    case 3:
        c = -270;
        break;
    case 4:
        c = -90;
        break;
    default:
        break;
    }
    r.headingStatus = 2;
    r.magneticHeading = (float)std::fmod(h.magneticHeading + 360 + c, 360);
    r.trueHeading = (float)std::fmod(h.trueHeading + 360 + c, 360);
    r.rawHeading[0] = h.x;
    r.rawHeading[1] = h.y;
    r.rawHeading[2] = h.z;
    r.headingTimestamp = h.timestamp;
}
