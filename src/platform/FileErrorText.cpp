/*
 * Maps an errno code, or a FileRefusal code above errno's range, to the Japanese reason the user
 * is shown after a failed open or save, in UTF-8. Any code not listed gets a generic read or write
 * failure text.
 */
#include "platform/FileErrorText.h"

#include <cerrno>

std::string OpenFailureReason(int error) {
    switch (error) {
    case ENOENT:
        return "ファイルが見つかりません。";
    case EACCES:
    case EPERM:
        return "ファイルへのアクセスが拒否されました。";
    case EISDIR:
        return "フォルダーは開けません。ファイルを指定してください。";
    case EINVAL:
        return "通常のファイルではありません。";
    case EFBIG:
        return "ファイルが大きすぎます。";
    default:
        return "ファイルの読み込み中にエラーが発生しました。";
    }
}

std::string SaveFailureReason(int error) {
    switch (error) {
    case ENOSPC:
    // On save, EFBIG joins the out-of-space group; on open the same code is reported as a file
    // that is too large.
    case EFBIG:
    case EDQUOT:
        return "ディスクの空き領域が足りません。";
    case EACCES:
    case EPERM:
    case EROFS:
        return "保存先への書き込みが拒否されました。";
    case ENOENT:
    case ENOTDIR:
        return "保存先のフォルダーが見つかりません。";
    case ELOOP:
        return "保存先のリンクが循環しています。";
    case kUntrustedLink:
        return "保存先は共有フォルダーにある他のユーザーのリンクのため、書き込みません。";
    case kDanglingLink:
        return "保存先はリンク先のないリンクのため、書き込みません。";
    case kNotAFolder:
        return "保存先はフォルダーではなく、ファイルです。";
    case kOtherKind:
        return "勤務表ファイル（.vkt）と計画ファイル（."
               "vkp）は、ほかの形式のファイルで上書きしません。";
    default:
        return "ファイルの書き込み中にエラーが発生しました。";
    }
}
