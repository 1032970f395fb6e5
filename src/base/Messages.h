/*
 * Gives each message the program refers to by name its number, so callers pass a constant to
 * LoadMessage instead of a bare number. Texts reached through computed numbers, such as the
 * parameter labels found as a base plus a parameter's number in ControllerImage.cpp, have no
 * constant here.
 */
#pragma once

#include <QString>

namespace kx4 {

// Text of a message number; an empty text for a number outside the table.
QString LoadMessage(int number);

// The numbers of the messages the program names.
inline constexpr int kNoResponse = 101;
inline constexpr int kStopUpload = 104;
inline constexpr int kParamUploadStage = 106;
inline constexpr int kProgramUploadStage = 107;
inline constexpr int kParamDownloadStage = 108;
inline constexpr int kProgramDownloadStage = 109;
inline constexpr int kStopReading = 110;
inline constexpr int kStopWriting = 111;
inline constexpr int kNoAxisMessage = 112;
inline constexpr int kRegisterQuestion = 113;
inline constexpr int kKeepEditsQuestion = 114;
inline constexpr int kDropLastQuestion = 115;
inline constexpr int kNotANumber = 116;
inline constexpr int kOutOfRange = 117;
inline constexpr int kDeviceRemoved = 118;
inline constexpr int kFileReadError = 119;
inline constexpr int kNoDash = 120;
inline constexpr int kEmptyItem = 124;
inline constexpr int kSaveQuestion = 125;
inline constexpr int kWhichWay = 126;
inline constexpr int kWrongSuffix = 127;
// The named numbers are not contiguous, with none between 127 and 146, so stepping from one
// constant does not reach the next named message.
inline constexpr int kUploadNoResponse = 146;
inline constexpr int kDownloadNoResponse = 147;
inline constexpr int kMinimumError = 148;
inline constexpr int kMaximumError = 149;
inline constexpr int kOtherModel = 150;
inline constexpr int kWriteNoResponse = 151;
inline constexpr int kEditingMessage = 152;
inline constexpr int kScaleQuestion = 153;

}  // namespace kx4
