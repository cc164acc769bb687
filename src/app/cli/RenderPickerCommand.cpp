/*
 * Implements "render-picker": it loads a configuration, builds the picker from it and draws that
 * into an image instead of a window. The application object comes before the fonts and the view,
 * because Qt needs it for both.
 */
#include "app/cli/ArgParser.h"
#include "app/cli/Commands.h"
#include "app/cli/ConfigPath.h"
#include "app/cli/OffscreenApplication.h"
#include "core/config/ConfigJson.h"
#include "core/intake/IncomingLink.h"
#include "gui/picker/PickerModel.h"
#include "gui/picker/PickerView.h"
#include "gui/theme/Fonts.h"
#include "gui/theme/HUDTheme.h"

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::cli {

namespace {

// The entries a picker offers from this configuration: listed and visible. Whether each
// application is installed here is not checked, so a configuration from elsewhere draws too.
std::vector<Entry> offeredEntries(const AppConfig& config) {
    // Copies the entries in the order of the configuration, which may leave an empty list.
    std::vector<Entry> offered;
    for (const Entry& entry : config.entries)
        if (!entry.isRemoved() && entry.isVisible) offered.push_back(entry);
    return offered;
}

int render(const Args& args, Io& io) {
    const ArgParser parser(args, {}, {"--out", "--link", "--config"});
    parser.expectPositionals(0, 0);
    const auto out = parser.value("--out");
    if (!out) throw UsageError{"--out FILE.png is required"};
    const LoadedConfig loaded = loadConfig(parser.value("--config"));
    if (!loaded.config) {
        io.err << loaded.error << "\n";
        return 1;
    }
    const auto& config = loaded.config;

    // Null when an application already exists, which is then used as it is. Declared before the
    // view so that the widget is destroyed first.
    const auto app = offscreenApplication();
    Fonts::load();

    PickerModel::Inputs inputs;
    inputs.link = parser.value("--link").value_or(IncomingLink::testURL());
    inputs.entries = offeredEntries(*config);
    inputs.appearance = config->appearance;
    PickerModel model(std::move(inputs));
    PickerView::Options options;
    options.systemIsDark = systemAppearanceIsDark();
    PickerView view(model, options);

    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    // A new QImage has undefined pixels, and DrawChildren alone does not paint the window
    // background, so areas the view leaves untouched must be cleared here.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is saved.
        QPainter painter(&image);
        view.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return writePng(image, *out, io);
}

} // namespace

Command renderPickerCommand() {
    return {"render-picker", "--out FILE.png [--link URL] [--config FILE]",
            "draw the picker for a link as a PNG, as the panel would show it", render};
}

} // namespace fw::cli
