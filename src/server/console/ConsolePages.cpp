/*
 * Builds the console's pages as strings of HTML from data the caller has already read; nothing
 * here touches the store or keeps changing state between calls. The page functions return
 * fragments, Layout puts one under the navigation and hands it to Document, and Login goes to
 * Document directly because nobody is signed in yet. Fragments are joined as they are, so outside
 * text has to be escaped at the point where it enters the markup, by Html (often through Cell or
 * Head) or by UrlEncode inside a link's query string. The exception is Layout's title, which
 * arrives already escaped.
 */
#include "server/console/ConsolePages.h"

#include "backend/ChartCsv.h"
#include "backend/Clock.h"
#include "server/console/ConsoleForm.h"

namespace server::pages {

namespace {

// The types offered in the log filter, compared exactly, case included. The log table prints
// whatever entries it is given, so a type missing here can still show up there but cannot be
// chosen.
const std::vector<std::string> kLogTypes = {"SaveFail", "Shop_Fish", "AD", "Coupon", "Opinion"};

// Goes into the forms that post. The two search forms use GET and do without it, which keeps the
// token out of their addresses.
std::string Csrf(const std::string& csrf) { return "<input type=\"hidden\" name=\"csrf\" value=\"" + Html(csrf) + "\">"; }

// Takes plain text and escapes it, so markup passed in would show up as visible tags. Cells
// holding a link, a form or preformatted text are therefore written out by hand in the pages.
std::string Cell(const std::string& text) { return "<td>" + Html(text) + "</td>"; }

// Labels are escaped because Chart passes column names that come from a CSV. An empty label gives
// an empty header cell, used above a column of links or buttons.
std::string Head(const std::vector<std::string>& labels) {
    std::string row = "<tr>";
    for (const auto& label : labels) row += "<th>" + Html(label) + "</th>";
    return row + "</tr>";
}

// A field that is absent and one submitted empty both come back as "", so the log filter form
// shows an empty input for either.
std::string Field(const std::map<std::string, std::string>& query, const std::string& name) {
    auto found = query.find(name);
    return found == query.end() ? "" : found->second;
}

// The body is inserted untouched and must be finished markup. The script stands in the head but is
// deferred, so it runs once the page's elements have been parsed.
std::string Document(const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>Pawstreet 운영 콘솔</title><link rel=\"stylesheet\" href=\"/console.css\"><script src=\"/console.js\" defer></script>"
           "</head><body>" + body + "</body></html>\n";
}

}  // namespace

// Before login there is no session to take a token from, so the caller supplies `loginToken`,
// which travels under the same field name "csrf" as a session's token does.
std::string Login(const std::string& error, const std::string& loginToken) {
    std::string body = "<main class=\"login\"><h1>운영 콘솔 <small>Operators' console</small></h1>";
    if (!error.empty()) body += "<p class=\"fault\" id=\"login-error\">" + Html(error) + "</p>";
    body += "<form method=\"post\" action=\"/login\">" + Csrf(loginToken) +
            "<label>이름 <small>Name</small> <input name=\"name\" id=\"name\" autocomplete=\"username\" required></label>"
            "<label>비밀번호 <small>Password</small> <input name=\"password\" id=\"password\" type=\"password\" "
            "autocomplete=\"current-password\" required></label>"
            "<button type=\"submit\" id=\"login\">로그인 <small>Log in</small></button></form></main>";
    return Document(body);
}

// Only the operator's name is escaped here. `body` has to be a finished fragment, for example
// Notice's result followed by that of Players; escaping it at this point would turn its tags into
// text.
std::string Layout(const std::string& title, const std::string& operatorName, const std::string& csrf,
                   const std::string& body) {
    // Built on the first call and reused afterwards. The labels contain tags and are added
    // unescaped below, so they must stay literals of our own.
    static const std::vector<std::pair<std::string, std::string>> kLinks = {
        {"/charts", "차트 <small>Charts</small>"},      {"/players", "플레이어 <small>Players</small>"},
        {"/logs", "게임 로그 <small>Game logs</small>"}, {"/coupons", "쿠폰 <small>Coupons</small>"},
        {"/version", "버전 <small>Version</small>"},     {"/rankings", "랭킹 <small>Rankings</small>"},
        {"/chat", "채팅 <small>Chat</small>"},           {"/audit", "감사 기록 <small>Audit log</small>"}};
    std::string nav = "<nav>";
    for (const auto& [href, label] : kLinks) nav += "<a href=\"" + href + "\">" + label + "</a>";
    // Logging out is a post carrying the token, not a link, so merely loading an address does not
    // end the session.
    nav += "<form method=\"post\" action=\"/logout\" class=\"logout\">" + Csrf(csrf) + "<span>" + Html(operatorName) +
           "</span><button type=\"submit\" id=\"logout\">로그아웃 <small>Log out</small></button></form></nav>";
    return Document(nav + "<main><h1>" + title + "</h1>" + body + "</main>");
}

// Faults win: given both a done message and faults, only the faults are shown. Their block says
// that nothing was changed, so a caller may pass faults only when it applied no part of the
// request.
std::string Notice(const std::string& done, const std::vector<std::string>& faults) {
    if (!faults.empty()) {
        std::string list = "<div class=\"fault\" id=\"faults\"><p>바뀐 것은 없습니다. <small>Nothing was changed.</small></p><ul>";
        for (const auto& fault : faults) list += "<li>" + Html(fault) + "</li>";
        return list + "</ul></div>";
    }
    // With nothing to report the result is an empty string, so it can be put in front of a body
    // without a check.
    if (done.empty()) return {};
    return "<p class=\"done\" id=\"done\">" + Html(done) + "</p>";
}

std::string Players(const std::string& query, const std::vector<PlayerSummary>& players) {
    std::string body = "<form method=\"get\" action=\"/players\"><label>밴드 이름 또는 핸들 <small>Band name or handle</small> "
                       "<input name=\"q\" id=\"q\" value=\"" + Html(query) + "\"></label>"
                       "<button type=\"submit\" id=\"search\">찾기 <small>Search</small></button></form>";
    // An empty query means nothing has been searched for yet. Returning the bare form here keeps
    // the "no player found" line below for searches that really ran.
    if (query.empty()) return body;
    body += "<table id=\"players\">" + Head({"밴드 이름 Band name", "핸들 Handle"});
    for (const auto& player : players) {
        // The link identifies the player by handle, since a nickname may be empty; in that case
        // the placeholder gives the link some text to click.
        body += "<tr><td><a href=\"/player?handle=" + UrlEncode(player.handle) + "\">" +
                Html(player.nickname.empty() ? "(이름 없음)" : player.nickname) + "</a></td>" + Cell(player.handle) + "</tr>";
    }
    body += "</table>";
    if (players.empty()) body += "<p>찾은 플레이어가 없습니다. <small>No player found.</small></p>";
    return body;
}

// Exactly one of the lock and unlock forms is drawn, chosen by `locked`. Each carries the handle
// in a hidden field, which is how the post knows which player is meant.
std::string Player(const PlayerSummary& player, const std::vector<PlayerRow>& rows, bool locked, const std::string& csrf) {
    std::string body = "<p>밴드 이름 <small>Band name</small>: <b id=\"nickname\">" + Html(player.nickname) +
                       "</b> · 핸들 <small>Handle</small>: <code>" + Html(player.handle) + "</code></p>";
    if (locked) {
        body += "<p class=\"fault\" id=\"locked\">잠긴 계정입니다. <small>This account is locked.</small></p>"
                "<form method=\"post\" action=\"/unlock\" id=\"unlock-form\">" + Csrf(csrf) +
                "<input type=\"hidden\" name=\"handle\" value=\"" + Html(player.handle) + "\">"
                "<button type=\"submit\" id=\"unlock\">잠금 풀기 <small>Unlock the account</small></button></form>";
    } else {
        body += "<form method=\"post\" action=\"/lock\" id=\"lock-form\">" + Csrf(csrf) +
                "<input type=\"hidden\" name=\"handle\" value=\"" + Html(player.handle) + "\">"
                "<button type=\"submit\" id=\"lock\">계정 잠그기 <small>Lock the account</small></button></form>";
    }
    // The handle is passed as `player`, the same field the Logs page reads back into its filter,
    // so the filter there arrives filled in with this player.
    body += "<p><a href=\"/logs?player=" + UrlEncode(player.handle) + "\">이 플레이어의 게임 로그 <small>Their game logs</small></a></p>";
    body += "<table id=\"rows\">" + Head({"테이블 Table", "inDate", "수정 시각 Updated", "값 Values"});
    // A row's data sits in a pre element so that its line breaks and spacing survive in the
    // browser.
    for (const auto& row : rows) {
        body += "<tr>" + Cell(row.table) + Cell(row.inDate) + Cell(backend::FormatUtcTime(row.updatedAt)) +
                "<td><pre>" + Html(row.data) + "</pre></td></tr>";
    }
    return body + "</table>";
}

// The form is filled in again from the query it was sent with, so an operator can narrow a search
// step by step. Being a GET form, it leaves the filter in the address, where a reload repeats it.
std::string Logs(const std::map<std::string, std::string>& query, const std::vector<GameLogEntry>& entries) {
    const std::string type = Field(query, "type");
    // This option needs its explicit empty value, or the browser would submit its label. The
    // options added below rely on just that: they have no value attribute, so choosing Coupon
    // sends type=Coupon.
    std::string options = "<option value=\"\">모두 All</option>";
    for (const auto& known : kLogTypes) {
        // The std::string wrapper is needed because two character pointers cannot be joined with
        // +.
        options += "<option" + std::string(known == type ? " selected" : "") + ">" + Html(known) + "</option>";
    }
    std::string body = "<form method=\"get\" action=\"/logs\" class=\"filter\">"
                       "<label>종류 <small>Type</small> <select name=\"type\" id=\"type\">" + options + "</select></label>"
                       "<label>플레이어 <small>Player</small> <input name=\"player\" id=\"player\" value=\"" + Html(Field(query, "player")) + "\"></label>"
                       "<label>부터 <small>From (UTC)</small> <input type=\"datetime-local\" name=\"from\" id=\"from\" value=\"" + Html(Field(query, "from")) + "\"></label>"
                       "<label>까지 <small>To (UTC)</small> <input type=\"datetime-local\" name=\"to\" id=\"to\" value=\"" + Html(Field(query, "to")) + "\"></label>"
                       "<button type=\"submit\" id=\"filter\">거르기 <small>Filter</small></button></form>";
    body += "<table id=\"logs\">" + Head({"시각 Time", "종류 Type", "밴드 이름 Band name", "핸들 Handle", "내용 Fields"});
    for (const auto& entry : entries) {
        body += "<tr>" + Cell(backend::FormatUtcTime(entry.at)) + Cell(entry.type) + Cell(entry.nickname) +
                Cell(entry.handle) + "<td><code>" + Html(entry.fields) + "</code></td></tr>";
    }
    return body + "</table>";
}

// Lists the configured coupons, each with its own small delete form, so one press posts one code
// together with the token.
std::string Coupons(const std::vector<backend::CouponConfig>& coupons, const std::map<std::string, int64_t>& uses,
                    const std::string& csrf) {
    std::string body = "<form method=\"post\" action=\"/coupons\">" + Csrf(csrf) +
                       "<label>쿠폰 번호 <small>Code</small> <input name=\"code\" id=\"code\" required></label>"
                       "<label>보상 번호 <small>Reward number</small> <input name=\"uuid\" id=\"uuid\" required inputmode=\"numeric\"></label>"
                       "<button type=\"submit\" id=\"create\">만들기 <small>Create</small></button></form>";
    body += "<table id=\"coupons\">" + Head({"쿠폰 번호 Code", "보상 번호 Reward", "사용 횟수 Uses", ""});
    for (const auto& coupon : coupons) {
        // `uses` is keyed by code, and a coupon without an entry there counts as used 0 times.
        // Counts for codes that are no longer configured are not shown.
        auto used = uses.find(coupon.code);
        // A code is letters and digits only, so it can name the button.
        body += "<tr>" + Cell(coupon.code) + Cell(coupon.uuid) + Cell(std::to_string(used == uses.end() ? 0 : used->second)) +
                "<td><form method=\"post\" action=\"/coupons/delete\" data-confirm=\"" +
                Html("쿠폰 " + coupon.code + "을(를) 지울까요? Delete coupon " + coupon.code + "?") + "\">" + Csrf(csrf) +
                "<input type=\"hidden\" name=\"code\" value=\"" + Html(coupon.code) + "\">"
                "<button type=\"submit\" id=\"delete-" + Html(coupon.code) + "\">지우기 <small>Delete</small></button></form></td></tr>";
    }
    return body + "</table>";
}

std::string Version(const backend::PublishedVersion& version, const std::string& csrf) {
    // "2" is what server::PublishVersion stores for a required update and "1" for an offered one;
    // any other value is shown as offered. The two places must change together.
    const bool required = version.type == "2";
    // The checkbox starts clear even when the published version is a required one. Browsers leave
    // a clear checkbox out of the post, so "not required" arrives as a missing field and not as a
    // zero.
    return "<p>지금 버전 <small>Published</small>: <b id=\"published\">" + Html(version.version) + "</b> · " +
           (required ? "필수 업데이트 <small>required</small>" : "선택 업데이트 <small>offered</small>") + "</p>"
           "<form method=\"post\" action=\"/version\">" + Csrf(csrf) +
           "<label>새 버전 <small>New version</small> <input name=\"version\" id=\"version\" required></label>"
           "<label class=\"check\"><input type=\"checkbox\" name=\"required\" id=\"required\" value=\"1\"> 필수 <small>Required</small></label>"
           "<button type=\"submit\" id=\"publish\">게시 <small>Publish</small></button></form>";
}

// Each name appears both as link text and inside two query strings, so it is escaped with Html for
// the one and UrlEncode for the others.
std::string Charts(const std::vector<std::string>& names, const std::string& csrf) {
    std::string body = "<table id=\"charts\">" + Head({"차트 Chart", ""});
    for (const auto& name : names) {
        body += "<tr><td><a href=\"/chart?name=" + UrlEncode(name) + "\">" + Html(name) + "</a></td>"
                "<td><a href=\"/chart.csv?name=" + UrlEncode(name) + "\" download>내려받기 <small>Download</small></a></td></tr>";
    }
    // The file input has no name, so the browser does not send the chosen file. What is posted is
    // the `csv` textarea, and its text has to be there before the form is submitted.
    body += "</table><h2>올리기 <small>Upload a CSV</small></h2>"
            "<form method=\"post\" action=\"/charts\" id=\"upload\">" + Csrf(csrf) +
            "<label>차트 이름 <small>Chart name</small> <input name=\"name\" id=\"chart-name\" required></label>"
            "<label>파일 <small>File</small> <input type=\"file\" id=\"chart-file\" accept=\".csv,text/csv\"></label>"
            "<label>내용 <small>Contents</small> <textarea name=\"csv\" id=\"chart-csv\" rows=\"8\" required></textarea></label>"
            "<button type=\"submit\" id=\"upload-chart\">올리기 <small>Upload</small></button></form>";
    return body;
}

// Parses the CSV afresh on each call, so the table shown is the one ParseChartCsv reads from that
// text.
std::string Chart(const std::string& name, const std::string& csv) {
    backend::ChartTable table;
    backend::ChartCsvError error;
    std::string body = "<p><a href=\"/chart.csv?name=" + UrlEncode(name) + "\" download>내려받기 <small>Download</small></a></p>";
    if (!backend::ParseChartCsv(csv, table, error)) {
        return body + "<p class=\"fault\">" + Html("line " + std::to_string(error.line) + ": " + error.reason) + "</p>";
    }
    body += "<table id=\"chart\">" + Head(table.columns);
    for (const auto& row : table.rows) {
        body += "<tr>";
        for (const auto& cell : row) body += Cell(cell);
        body += "</tr>";
    }
    return body + "</table>";
}

// Each ranking gets a heading and a table, and one without entries still shows its header row.
// Ranks are printed as given in the lines, not counted here.
std::string Rankings(const std::vector<std::pair<backend::RankingConfig, std::vector<RankLine>>>& rankings) {
    std::string body;
    for (const auto& [ranking, lines] : rankings) {
        body += "<h2>" + Html(ranking.title) + "</h2><table class=\"ranking\" data-title=\"" + Html(ranking.title) + "\">" +
                Head({"순위 Rank", "밴드 이름 Band name", "점수 Score"});
        for (const auto& line : lines) {
            body += "<tr>" + Cell(std::to_string(line.rank)) + Cell(line.nickname) + Cell(std::to_string(line.score)) + "</tr>";
        }
        body += "</table>";
    }
    return body;
}

// Joins two sources: `chat` holds the configured channels and `snapshot` the live ones, matched by
// uuid. Each snapshot entry must have `members` and `recent`, because operator[] on a const json
// requires the key to exist.
std::string Chat(const backend::ChatConfig& chat, const nlohmann::json& snapshot) {
    std::string body = "<h2>채널 <small>Channels</small></h2><table id=\"channels\">" +
                       Head({"uuid", "주소 Host", "포트 Port", "정원 Capacity", "참가자 Members"});
    for (const auto& channel : chat.channels) {
        // Stays empty when no live entry matches, so a configured channel that is not live still
        // gets its row, with a blank members cell.
        std::string members;
        for (const auto& live : snapshot) {
            if (live.value("uuid", "") != channel.uuid) continue;
            // The separator goes in front of every member but the first, giving "a, b, c". A
            // member that is not a JSON string makes get throw.
            for (const auto& member : live["members"]) members += (members.empty() ? "" : ", ") + member.get<std::string>();
        }
        body += "<tr>" + Cell(channel.uuid) + Cell(channel.serverHostName) + Cell(std::to_string(channel.serverPort)) +
                Cell(std::to_string(channel.maxUserCount)) + Cell(members) + "</tr>";
    }
    body += "</table><h2>최근 메시지 <small>Recent messages</small></h2><table id=\"messages\">" +
            Head({"채널 Channel", "밴드 이름 Band name", "메시지 Message"});
    // Messages are walked from the snapshot alone, so those of a live channel missing from the
    // configuration are listed too. A message without a nickname or text gets a blank cell.
    for (const auto& live : snapshot) {
        for (const auto& message : live["recent"]) {
            body += "<tr>" + Cell(live.value("uuid", "")) + Cell(message.value("nickname", "")) + Cell(message.value("text", "")) + "</tr>";
        }
    }
    body += "</table><h2>금지어 <small>Filtered words</small></h2><ul id=\"filtered\">";
    for (const auto& word : chat.filteredWords) body += "<li>" + Html(word) + "</li>";
    return body + "</ul>";
}

// Entries are printed in the order given; any sorting or limit is up to the caller.
std::string Audit(const std::vector<AuditEntry>& entries) {
    std::string body = "<table id=\"audit\">" + Head({"시각 Time", "운영자 Operator", "작업 Action", "내용 Detail"});
    for (const auto& entry : entries) {
        body += "<tr>" + Cell(backend::FormatUtcTime(entry.at)) + Cell(entry.operatorName) + Cell(entry.action) +
                Cell(entry.detail) + "</tr>";
    }
    return body + "</table>";
}

}  // namespace server::pages
