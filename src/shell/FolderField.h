#pragma once
// A folder field with a button on its right that opens the folder browser; a cancelled browse empties
// the field. The folder may also be typed or pasted.

#include <QtWidgets/QWidget>

class QLineEdit;
class QToolButton;

namespace platform {
class FolderDialog;
}

namespace shell {

class FolderField : public QWidget {
    Q_OBJECT
public:
    FolderField(platform::FolderDialog& folders, QString browseTitle, QWidget* parent = nullptr);

    QString folder() const;

    QLineEdit* Btn_Destinazione;
    QToolButton* Btn_Sfoglia;

private:
    void browse();

    platform::FolderDialog& folders_;
    QString browseTitle_;
};

} // namespace shell
