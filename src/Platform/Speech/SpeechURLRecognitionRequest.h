#pragma once

#include <QUrl>

// A request to recognise the speech in a media file (any file the media layer can read,
// video or audio). The recogniser adds no punctuation and reports no partial results.
struct SpeechURLRecognitionRequest
{
    QUrl url;
};
