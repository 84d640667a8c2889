#pragma once
// The time scales of the sky code: hours from hours, minutes and seconds, the modified Julian
// date, Julian centuries since J2000 and the Greenwich mean sidereal time. "Now" comes from
// SkyClock.

// +-(|h| + |m| / 60 + |s| / 3600), negative when any of the three is negative.
double HoursFromHms(double hours, double minutes, double seconds);
// The modified Julian date of a calendar date and time of day: the Julian calendar up to
// 4 October 1582, the Gregorian from then on.
double ModifiedJulianDate(int year, int month, int day, int hour = 0, int minute = 0,
                          double second = 0);
// The modified Julian date of the clock now in whole seconds.
double ModifiedJulianDateNow();
// (ModifiedJulianDateNow - 51544.5) / 36525.
double JulianCenturiesNow();
// The Greenwich mean sidereal time at a modified Julian date (universal time), radians in
// [0, 2 pi); add the east longitude for the local sidereal time.
double GreenwichSiderealTime(double mjd);
// The local offset from universal time in whole hours, cut toward zero.
int LocalUtcOffset();
