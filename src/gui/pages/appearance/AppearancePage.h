#pragma once

#include "gui/pages/PageServices.h"

#include <QWidget>

#include <memory>

namespace fw {

class AppearanceOptions;
class PickerModel;
class PickerView;
class PreviewStage;

// How the picker looks: every appearance setting on the left, and on the right the real
// picker view drawn for a sample link, following each change as it is made (here or
// anywhere else) and the desktop's light or dark choice.
class AppearancePage : public QWidget {
    Q_OBJECT
public:
    explicit AppearancePage(const PageServices& services, QWidget* parent = nullptr);
    ~AppearancePage() override;

    AppearanceOptions* options() const { return options_; }
    PreviewStage* preview() const { return preview_; }
    // The picker the preview draws, rebuilt after every change.
    PickerModel* previewModel() const { return model_.get(); }
    PickerView* previewView() const;

private:
    void refresh();
    void rebuildPreview();

    PageServices services_;
    AppearanceOptions* options_;
    PreviewStage* preview_;
    std::unique_ptr<PickerModel> model_;
};

} // namespace fw
