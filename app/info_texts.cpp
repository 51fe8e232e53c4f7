/*
 * Builds the information-page and notice texts in code page 936. Each UTF-8 literal is converted
 * with utf8ToCp936, and the host or status number is appended after conversion, unchanged. Line
 * breaks are "\r\n" pairs, and the leading and trailing blanks are part of each text's layout.
 */
#include "app/info_texts.h"

#include <algorithm>
#include <string>

#include "platform/codepage/codepage.h"

namespace pindora {

Text aboutText(std::string_view host) {
    // The host goes right after the community name, then trailing breaks and blanks.
    return utf8ToCp936(
               "关于我们：\r\n\r\n        Valdren综合社区拥有一个强大的管理团队，无时不刻的帮助着社区的会员们，"
               "能力超强，有了他们，Valdren综合社区才能一如既往的坚持下去，\r\n\r\n"
               "才能拥有今日的优越的管理秩序。他们是一群热情的，友好，善于帮助人的人。\r\n\r\n"
               "一群在支持着社区发展的人，没有他们就没有社区的稳定发展。\r\n\r\n"
               "Valdren综合社区是一个不以盈利为目的的娱乐交流、游戏交流的综合社区，\r\n\r\n"
               "针对Valdren社区的开支全部是取之于Valdren，用之于Valdren，甚至很多时候是管理员用自己的钱投入到Valdren。\r\n\r\n"
               "Valdren以家庭式环境模式运行，对待所有会员就像自己的家人一样，而我们这个家的成员比较多，而且在不断增多\r\n\r\n\r\n"
               "                    Valdren综合社区     ") +
           Text(host) + "\r\n \r\n\r\n         ";
}

Text contactText(int hostGapBlanks) {
    // A negative count gives no blanks: 15 gives "（" plus 15 spaces plus "）", and -2 gives "（）".
    return utf8ToCp936("\r\n\r\n联系我们（") + Text(static_cast<std::size_t>(std::max(hostGapBlanks, 0)), ' ') +
           utf8ToCp936(
               "）\r\n\r\n     Email：service@valdren.example \r\n\r\n"
               "     客服电话：400-000-0000\r\n\r\n 您有好的意见或者建议欢迎投稿至邮箱，我们会在24小时内处理。 ");
}

Text feedbackText() {
    return utf8ToCp936(
        "每一个软件都在用心在写，时刻站在用户体验的角度出发。\r\n\r\n如若您觉得那里不够满足您的需求，请随时与我们联系");
}

Text usageText() {
    return utf8ToCp936(
        "1：选择头像类型(鼠标点击头像类型下的“男生头像”、“情侣头像”等)\r\n\r\n"
        "2：点击后等待大约1秒左右，自动刷新出该类型头像\r\n\r\n"
        "3：对着头像点击右键，可复制、另存为、等功能\r\n\r\n"
        "4：本工具属于Valdren综合社区原创，网上有其他，均为盗版或模仿\r\n\r\n\r\n"
        "------------------------------------------------------------------\r\n\r\n\r\n"
        "   发布您喜爱的头像到软件内（               ）\r\n\r\n"
        " 发布流程：注册社区账号 - 发贴 - 发布您喜爱的头像 - 点击确定 - 软件内自动收录");
}

Text noticeText(std::string_view host) {
    return utf8ToCp936("   温馨提示：  每一个头像内含有数十个头像,鼠标点击图片,左键打开、右键可复制头像  ") +
           Text(host);
}

Text forumUnreachableNotice(std::string_view host) {
    return utf8ToCp936("   无法连接论坛 ") + Text(host) + utf8ToCp936("，请检查网络或稍后再试");
}

Text forumErrorNotice(std::string_view host, int httpStatus) {
    // With status 503 the text reads "... （HTTP 503），..."; the number comes from std::to_string,
    // so it needs no conversion.
    return utf8ToCp936("   论坛 ") + Text(host) + utf8ToCp936(" 暂时无法访问（HTTP ") + std::to_string(httpStatus) +
           utf8ToCp936("），请稍后再试");
}

Text noMoreAvatarsNotice() { return utf8ToCp936("   这一页没有更多头像了，请翻回上一页或换一种头像类型"); }

}  // namespace pindora
