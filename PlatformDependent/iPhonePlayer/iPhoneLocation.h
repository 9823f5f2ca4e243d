#pragma once

// The location and heading delegate and the record scripts read. Nothing in the player starts location
// updates; the delegate's callbacks fill the record when a location manager reports.
struct LocationRecord
{
    int locationStatus = 0; // 0 stopped, 2 running, 3 failed
    int headingStatus = 0;
    float desiredAccuracy = 1000.0f; // the platform's one-kilometre accuracy
    float distanceFilter = 500.0f;
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
    double timestamp = 0; // seconds since 1970
    float magneticHeading = 0, trueHeading = 0;
    double rawHeading[3] = {};
    double headingTimestamp = 0;
};

struct DeviceLocation
{
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0, verticalAccuracy = 0;
    double timestamp = 0;
};

struct DeviceHeading
{
    double magneticHeading = 0, trueHeading = 0;
    double x = 0, y = 0, z = 0;
    double timestamp = 0;
};

class LocationServiceDelegate
{
public:
    bool ShouldDisplayHeadingCalibration() const { return false; }
    void DidFailWithError();
    void DidUpdateToLocation(const DeviceLocation& location);
    void DidUpdateHeading(const DeviceHeading& heading);
};

LocationRecord& GetLocationRecord();
LocationServiceDelegate& GetLocationServiceDelegate();
