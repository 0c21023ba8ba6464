/*
 * Offers training and recognition of ticket layouts through one exported call, whose mode picks
 * which of the two runs. Both work on the same template file below the given directory, so a
 * directory must be trained before its tickets can be named.
 */
#include <kcv/recognition.h>

#include "core/guard.h"
#include "platform/code_page.h"
#include "recognition/classify/classifier.h"
#include "recognition/classify/training.h"

using namespace kcv;

namespace {

constexpr int kTrain = 3;
constexpr int kRecognise = 4;

std::string TrainingFolder(const char* directory) { return std::string(directory) + "/line/trainData"; }

std::string TemplateFile(const char* directory) { return std::string(directory) + "/line/test.xml"; }

std::string NameOfTicket(const KImage* image, const char* directory) {
  const auto classify = [&] { return ClassifyTicketImage(MatFromHandle(image), TemplateFile(directory)); };
  const std::optional<std::string> none;
  // A null directory is ruled out before `classify` runs, because TemplateFile would build a
  // std::string from it.
  return (directory == nullptr ? none : Guarded(none, classify)).value_or(Utf8ToAnsi("未能识别"));
}

}  // namespace

std::string kcvClassifyTest(KImage* image, const char* directory, int mode) {
  return Guarded(std::string(), [&] {
    if (mode == kTrain && directory != nullptr) {
      TrainTicketClassifier(TrainingFolder(directory), TemplateFile(directory));
    }
    return mode == kRecognise ? NameOfTicket(image, directory) : std::string();
  });
}
