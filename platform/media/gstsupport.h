#pragma once
// What the media classes share of GStreamer: its one-time start and the reading of a
// pipeline's error messages. Included by the implementation files only.
#include <gst/gst.h>

#include <string>

namespace plat::gst {

// Starts GStreamer once; false (with the reason) when it cannot start.
bool Init(std::string& error);
// Waits up to the ceiling for an error or the end of the stream on the element's bus: true
// at the end, false at an error (with its text) or when the ceiling passes.
bool WaitForEnd(GstElement* pipeline, GstClockTime ceiling, std::string& error);
// Takes a pending error message off the bus without waiting; true when there was one.
bool TakeError(GstElement* pipeline, std::string& error);
// The text of an error message.
std::string ErrorText(GstMessage* message);

} // namespace plat::gst
