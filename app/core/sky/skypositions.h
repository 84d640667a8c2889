#pragma once
// Low-precision positions of the Sun and the Moon, the Modified Julian Date and the local mean
// sidereal time, after the published formulas of Montenbruck and Pfleger ("Astronomy on the
// Personal Computer"); good to about a minute of arc for the Sun and a few for the Moon,
// enough for rise and set times to the minute.

// Right ascension and declination in radians.
struct Equatorial {
    double rightAscension = 0;
    double declination = 0;
};

// The Sun's place at t Julian centuries since J2000 (t = (MJD - 51544.5) / 36525).
Equatorial SunPosition(double t);
// The Moon's geocentric place at t Julian centuries since J2000.
Equatorial MoonPosition(double t);
// The Modified Julian Date of a calendar date and time of day (Gregorian from 15 October 1582,
// Julian before).
double ModifiedJulianDate(int year, int month, int day, int hour = 0, int minute = 0,
                          double second = 0);
// The Greenwich mean sidereal time at a Modified Julian Date (universal time), in radians
// [0, 2 pi); add the east longitude for the local mean sidereal time.
double GreenwichMeanSiderealTime(double mjd);
