#include "conversion.h"

#include <utility>

#include "transformation.h"

namespace normaprofil::cli {
namespace {

// Stands in for the window: the save button's state is the run's verdict,
// and there is no view to scroll.
class ConsoleWindow final : public TransformationWindow {
public:
    explicit ConsoleWindow(bool& saveEnabled) : saveEnabled_(saveEnabled) {}
    void setSaveEnabled(bool enabled) override { saveEnabled_ = enabled; }
    void scrollDataToTop() override {}

private:
    bool& saveEnabled_;
};

}  // namespace

Conversion convert(std::string text, char decimalSeparator, Diagnostics& diagnostics) {
    Conversion result{LineList(std::move(text)), false};
    ConsoleWindow window(result.succeeded);
    runTransformation(result.data, diagnostics, decimalSeparator, window);
    return result;
}

}  // namespace normaprofil::cli
