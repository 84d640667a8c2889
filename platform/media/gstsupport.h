#pragma once
// What the media classes share of GStreamer: its one-time start and the reading of a
// pipeline's error messages. Included by the implementation files only.
#include "platform/media/mediafilereader.h"
#include "platform/media/mediascriptreader.h"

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
// The picture of a sample of BGR video as bottom-up rows; false when it cannot be read.
bool CopyVideoFrame(GstSample* sample, MediaFrame& frame);

} // namespace plat::gst

namespace plat {

// The command of one sample of a text track; false when its text is not a script command.
bool ReadScriptSample(GstSample* sample, TimedScriptCue& timed);

} // namespace plat
