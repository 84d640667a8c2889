#pragma once
// The time base and angle helpers of the satellite tracker: day numbers since 1979-12-31 0h
// UTC, Julian dates of years and of element-set epochs, Greenwich mean sidereal time.

// Days since 1979-12-31 0h UTC of the system clock now.
double CurrentDayNumber();
// Days since 1979-12-31 0h UTC of a moment given as seconds since 1970-01-01 0h UTC.
double DayNumberOfUnixSeconds(double seconds);
// The Julian date of 0 January 0h of a four-digit Gregorian year.
double JulianDateOfYear(double year);
// The Julian date of an epoch written year * 1000 + day of year with a two-digit year
// (below 57 the 2000s, from 57 on the 1900s).
double JulianDateOfEpoch(double epoch);
// Greenwich mean sidereal time at a Julian date (IAU 1982), radians in [0, 2 pi).
double SiderealTime(double julianDate);
// The deep-space model's sidereal angle at an element-set epoch (year * 1000 + day, two-digit
// year), radians in [0, 2 pi); daysSince1950 receives the days since 1950 January 0.0.
double SiderealTimeOfEpoch(double epoch, double& daysSince1950);
// atan(y / x) in [0, 2 pi]; (0, 1) gives 2 pi.
double PositiveArcTan(double y, double x);
// An angle reduced into [0, 2 pi).
double ModTwoPi(double angle);
// x reduced into [0, y).
double ModPositive(double x, double y);
