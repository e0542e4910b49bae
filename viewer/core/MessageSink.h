// Where the viewer core's messages go: the window shows them in a modal message box with an
// "OK" button; tests record them.
#pragma once

#include <string>

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowMessage(const std::string& text) = 0;
};

// Writes each message to standard error: the sink of a core used without a window.
class StderrMessageSink : public MessageSink {
public:
    void ShowMessage(const std::string& text) override;
};
