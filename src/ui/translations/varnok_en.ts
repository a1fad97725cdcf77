<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>varnok::ui::BackupsWindow</name>
    <message>
        <location filename="../BackupsWindow.cpp" line="27"/>
        <source>戻すバックアップを選んでください（新しい順）。</source>
        <translation>Choose the backup to restore (newest first).</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="29"/>
        <source>戻す</source>
        <translation>Restore</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="30"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="42"/>
        <source>エディタの内容と同じです。</source>
        <translation>The same as the editor holds.</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="48"/>
        <source>エディタの内容と違うスロット（%1）: </source>
        <translation>Slots unlike the editor (%1): </translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="49"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="51"/>
        <source> ほか %1</source>
        <translation> and %1 more</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="59"/>
        <source>バックアップから戻す</source>
        <translation>Restore from a backup</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="64"/>
        <source>保存先: </source>
        <translation>Folder: </translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="67"/>
        <source>違い %1</source>
        <translation>%1 differ</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="67"/>
        <source>読めません</source>
        <translation>unreadable</translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="68"/>
        <source>&#x3000;</source>
        <translation>  </translation>
    </message>
    <message>
        <location filename="../BackupsWindow.cpp" line="101"/>
        <source>このセーブデータのバックアップはありません。
保存先: </source>
        <translation>This save has no backups.
Folder: </translation>
    </message>
</context>
<context>
    <name>varnok::ui::CountWindow</name>
    <message>
        <location filename="../CountWindow.cpp" line="22"/>
        <source>個数（0～255）</source>
        <translation>Count (0-255)</translation>
    </message>
    <message>
        <location filename="../CountWindow.cpp" line="23"/>
        <source>ＯＫ</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../CountWindow.cpp" line="24"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../CountWindow.cpp" line="34"/>
        <source>個数の変更</source>
        <translation>Change count</translation>
    </message>
    <message>
        <location filename="../CountWindow.cpp" line="45"/>
        <source>個数</source>
        <translation>Count</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form1</name>
    <message>
        <location filename="../Form1.cpp" line="47"/>
        <source>バイオハザードのデータを指定してください。</source>
        <translation>Choose a BIOHAZARD save file.</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="52"/>
        <source>上記のファイルを読み込みます。いいですか？</source>
        <translation>Open the file above. All right?</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="53"/>
        <source>ＯＫ！</source>
        <translation>OK!</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="54"/>
        <source>終わる</source>
        <translation>Quit</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="153"/>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="154"/>
        <source>フォルダ</source>
        <translation>Folder</translation>
    </message>
    <message>
        <location filename="../Form1.cpp" line="155"/>
        <source>セーブデータ</source>
        <translation>Save files</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form2</name>
    <message>
        <location filename="../Form2.cpp" line="45"/>
        <source>持参アイテム一覧</source>
        <translation>Carried items</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="46"/>
        <location filename="../Form2.cpp" line="94"/>
        <source>所持アイテム変更</source>
        <translation>Apply carried</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="47"/>
        <location filename="../Form2.cpp" line="96"/>
        <source>ｱｲﾃﾑﾎﾞｯｸｽ内変更</source>
        <translation>Apply box</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="48"/>
        <source>ﾃﾞｰﾀ保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="49"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="53"/>
        <source>アイテムボックス内アイテム一覧</source>
        <translation>Items in the item box</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="92"/>
        <source>名前の選択（%1）</source>
        <translation>Pick a name (%1)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="98"/>
        <location filename="../Form2.cpp" line="102"/>
        <source>個数の変更（%1）</source>
        <translation>Change count (%1)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="100"/>
        <source>標準の個数（%1）</source>
        <translation>Default count (%1)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="104"/>
        <source>すべての個数を標準に（持参アイテム）</source>
        <translation>All counts to default (carried)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="105"/>
        <source>すべての個数を標準に（アイテムボックス）</source>
        <translation>All counts to default (item box)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="107"/>
        <location filename="../Form2Actions.cpp" line="368"/>
        <source>ボックスを空にする</source>
        <translation>Empty the box</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="110"/>
        <source>移動</source>
        <translation>Move</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="112"/>
        <source>組をそろえる（%1）</source>
        <translation>Match the pair (%1)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="114"/>
        <source>貼り付け（所持アイテム）</source>
        <translation>Paste (carried)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="115"/>
        <source>貼り付け（アイテムボックス）</source>
        <translation>Paste (item box)</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="117"/>
        <source>バックアップから戻す</source>
        <translation>Restore from a backup</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="195"/>
        <location filename="../Form2.cpp" line="656"/>
        <source>お知らせ</source>
        <translation>Notice</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="457"/>
        <location filename="../Form2Actions.cpp" line="300"/>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="586"/>
        <source>バックアップの一覧を読めませんでした。</source>
        <translation>Could not read the list of backups.</translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="598"/>
        <source>所持アイテム: </source>
        <translation>Carried: </translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="598"/>
        <location filename="../Form2Cues.cpp" line="137"/>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <location filename="../Form2.cpp" line="616"/>
        <source>バックアップから戻す（%1）</source>
        <translation>Restore from a backup (%1)</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="125"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="128"/>
        <source>やり直す</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="141"/>
        <source>選んだ名前を所持アイテムに反映（所持のスロットで %1）</source>
        <translation>Apply the picked names to the carried items (%1 in a carried slot)</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="142"/>
        <source>選んだ名前をアイテムボックスに反映（ボックスのスロットで %1）</source>
        <translation>Apply the picked names to the item box (%1 in a box slot)</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="143"/>
        <source>ファイルに保存（%1）</source>
        <translation>Save to the file (%1)</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="144"/>
        <source>ファイル選択に戻る（%1）</source>
        <translation>Back to choosing a file (%1)</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="197"/>
        <source>名前を反映してから個数を変更できます</source>
        <translation>Apply the name before changing its count</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="198"/>
        <source>空きのスロットに個数はありません</source>
        <translation>An empty slot has no count</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="228"/>
        <source>組をそろえる</source>
        <translation>Match the pair</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="233"/>
        <source>個数を変更…</source>
        <translation>Change count…</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="236"/>
        <source>標準の個数に戻す</source>
        <translation>Default count</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="247"/>
        <source>個数を 1 増やす</source>
        <translation>Count up 1</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="248"/>
        <source>個数を 1 減らす</source>
        <translation>Count down 1</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="249"/>
        <source>個数を 10 増やす</source>
        <translation>Count up 10</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="251"/>
        <source>個数を 10 減らす</source>
        <translation>Count down 10</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="364"/>
        <source>すべての個数を標準に戻す</source>
        <translation>All counts to default</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="377"/>
        <source>バックアップから戻す…</source>
        <translation>Restore from a backup…</translation>
    </message>
    <message>
        <location filename="../Form2Actions.cpp" line="380"/>
        <source>バックアップせずに保存</source>
        <translation>Save without a backup</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="28"/>
        <source>所持アイテム</source>
        <translation>carried items</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="28"/>
        <source>アイテムボックス</source>
        <translation>item box</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="97"/>
        <source>切り取り：</source>
        <translation>Cut: </translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="97"/>
        <source>コピー：</source>
        <translation>Copied: </translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="98"/>
        <source>（貼り付けは Ctrl+V）</source>
        <translation> (paste with Ctrl+V)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="104"/>
        <location filename="../Form2Clipboard.cpp" line="127"/>
        <source>貼り付けるものがありません（先に Ctrl+X か Ctrl+C）</source>
        <translation>Nothing to paste (Ctrl+X or Ctrl+C first)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="109"/>
        <location filename="../Form2Clipboard.cpp" line="190"/>
        <source>貼り付けられません：</source>
        <translation>Cannot paste: </translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="149"/>
        <source>貼り付けるものがありません（ロードアウトにスロットがひとつもありません）</source>
        <translation>Nothing to paste (the loadout has no slots)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="154"/>
        <source>リストのロードアウトです（%1 スロット）。見出しのメニューの「このリストに貼り付け」で貼り付けます</source>
        <translation>A list&apos;s loadout (%1 slots): paste it with &quot;Paste into this list&quot; in the heading&apos;s menu</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="170"/>
        <source>コピー：%1の %2 スロット</source>
        <translation>Copied: %2 slots of the %1</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="171"/>
        <source>（反映していない %1 スロットの名前は入っていません）</source>
        <translation> (without the names of %1 slots not applied)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="172"/>
        <source>（貼り付けは見出しのメニューの「このリストに貼り付け」）</source>
        <translation> (paste with &quot;Paste into this list&quot; in the heading&apos;s menu)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="186"/>
        <source>貼り付けられません：このロードアウトには%1のスロットがありません</source>
        <translation>Cannot paste: this loadout has no slots of the %1</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="196"/>
        <source>貼り付けても何も変わりません</source>
        <translation>Pasting changes nothing</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="199"/>
        <source>%1の %2 スロット</source>
        <translation>%2 slots of the %1</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="200"/>
        <location filename="../Form2Clipboard.cpp" line="201"/>
        <source>貼り付け：</source>
        <translation>Pasted: </translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="203"/>
        <source>（もう一方のリストの %1 スロットは貼り付けていません）</source>
        <translation> (%1 slots of the other list left out)</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="209"/>
        <source>このリストをコピー</source>
        <translation>Copy this list</translation>
    </message>
    <message>
        <location filename="../Form2Clipboard.cpp" line="212"/>
        <source>このリストに貼り付け</source>
        <translation>Paste into this list</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="18"/>
        <source>コード %1 ／ 個数 %2</source>
        <translation>code %1 / count %2</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="42"/>
        <source>右クリック：個数など ／ 文字を打つと検索</source>
        <translation>Right click: count and more / type to search</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="44"/>
        <source>×%1</source>
        <translation>×%1</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="89"/>
        <source>反映すると：%1 ／ 個数 %2
未反映</source>
        <translation>Once applied: %1 / count %2
not applied</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="92"/>
        <source>未反映</source>
        <translation>not applied</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="94"/>
        <location filename="../Form2Cues.cpp" line="108"/>
        <source>
ファイル: </source>
        <translation>
file: </translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="103"/>
        <source>個数 %1</source>
        <translation>count %1</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="109"/>
        <source>保存していない変更あり</source>
        <translation>changed, not saved</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="114"/>
        <source>
２マス必要なアイテムは %1・%2 番のように組で設定してください</source>
        <translation>
A two-slot item goes in a pair of slots, such as %1 and %2</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="115"/>
        <source>組の設定が必要</source>
        <translation>pair to set</translation>
    </message>
    <message>
        <location filename="../Form2Cues.cpp" line="126"/>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="37"/>
        <source>移しても何も変わりません</source>
        <translation>Moving changes nothing</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="81"/>
        <source>切り取り</source>
        <translation>Cut</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="82"/>
        <source>コピー</source>
        <translation>Copy</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="83"/>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="84"/>
        <source>ボックスへ送る</source>
        <translation>Send to the box</translation>
    </message>
    <message>
        <location filename="../Form2Moves.cpp" line="84"/>
        <source>所持アイテムへ送る</source>
        <translation>Send to carried</translation>
    </message>
    <message>
        <location filename="../Form2Parts.h" line="21"/>
        <source>所持アイテム %1</source>
        <translation>carried %1</translation>
    </message>
    <message>
        <location filename="../Form2Parts.h" line="22"/>
        <source>アイテムボックス %1</source>
        <translation>box %1</translation>
    </message>
    <message>
        <location filename="../Form2Parts.h" line="28"/>
        <source>所持アイテム %1・%2</source>
        <translation>carried %1 and %2</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form4</name>
    <message>
        <location filename="../Notices.cpp" line="16"/>
        <source>データの保存が終了しました。</source>
        <translation>The data has been saved.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="17"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="95"/>
        <source>保存正常終了</source>
        <translation>Saved</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form5</name>
    <message>
        <location filename="../Notices.cpp" line="22"/>
        <source>制作：Orlund</source>
        <translation>Made by Orlund</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="23"/>
        <source>Varnokです。</source>
        <translation>This is Varnok.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="27"/>
        <source>現在の段階では、レオン、クレアのデータ変更にＥＸ・ＢＡＴＴＬＥに対応しています。</source>
        <translation>For now it edits the data of Leon, Claire and EX BATTLE.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="32"/>
        <source>ファイルの読込時に初期化しますので数秒ロックしたような状態になりますが、動作は正常です。</source>
        <translation>Reading a file sets it up, so it may seem stuck for a few seconds; all is well.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="37"/>
        <source>不具合、質問があれば下記までご連絡下さい。</source>
        <translation>For faults and questions, write to:</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="38"/>
        <source>プロジェクトのIssuesへ</source>
        <translation>the project&apos;s Issues</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="40"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form6</name>
    <message>
        <location filename="../Notices.cpp" line="44"/>
        <source>２マス必要なアイテム・・・</source>
        <translation>Items that take two slots:</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="45"/>
        <source>・スパークショット</source>
        <translation>- spark shot</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="46"/>
        <source>・サブマシンガン</source>
        <translation>- submachine gun</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="47"/>
        <source>・火炎放射器</source>
        <translation>- flamethrower</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="48"/>
        <source>・ロケットランチャー</source>
        <translation>- rocket launcher</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="49"/>
        <source>・ガトリングガン</source>
        <translation>- gatling gun</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="53"/>
        <source>上記アイテムを設定する場合奇数番号にアイテムを設定して、偶数項にも同じアイテムを設定しておいて下さい。</source>
        <translation>Set such an item in an odd-numbered slot and the same item in the even slot after it.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="59"/>
        <source>１，２番で１セット。３，４番で１セットと言った感じで設定をお願いします。</source>
        <translation>Slots 1 and 2 make one set, 3 and 4 another, and so on.</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="61"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
    <message>
        <location filename="../Notices.cpp" line="108"/>
        <source>アイテム設定不具合</source>
        <translation>Item set wrongly</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form7</name>
    <message>
        <location filename="../Notices.cpp" line="112"/>
        <source>読込エラー</source>
        <translation>Read error</translation>
    </message>
</context>
<context>
    <name>varnok::ui::Form8</name>
    <message>
        <location filename="../Notices.cpp" line="119"/>
        <source>保存エラー</source>
        <translation>Save error</translation>
    </message>
</context>
<context>
    <name>varnok::ui::LanguageMenu</name>
    <message>
        <location filename="../LanguageMenu.cpp" line="57"/>
        <source>言語</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>varnok::ui::NoticeWindow</name>
    <message>
        <location filename="../Notices.cpp" line="71"/>
        <source>戻る</source>
        <translation>Back</translation>
    </message>
</context>
<context>
    <name>varnok::ui::QuestionWindow</name>
    <message>
        <location filename="../Questions.cpp" line="23"/>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="28"/>
        <source>%1&#xa0;件</source>
        <translation>%1</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="36"/>
        <source>確認</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="59"/>
        <source>保存していない変更が </source>
        <translation>Changes not saved: </translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="62"/>
        <location filename="../Questions.cpp" line="73"/>
        <source>反映していない変更が </source>
        <translation>Changes not applied: </translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="64"/>
        <source>、</source>
        <translation>; </translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="64"/>
        <location filename="../Questions.cpp" line="73"/>
        <source>あります。</source>
        <translation>.</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="66"/>
        <source>「反映して保存して戻る」は、その変更を反映してから保存します。</source>
        <translation> &quot;Apply, save, back&quot; applies that change before it saves.</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="67"/>
        <source>「反映して保存して戻る」は、それらを反映してから保存します。</source>
        <translation> &quot;Apply, save, back&quot; applies them before it saves.</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="74"/>
        <source>反映せずに保存すると、その変更は保存されません。</source>
        <translation> Saving without applying leaves that change out.</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="75"/>
        <source>反映せずに保存すると、それらは保存されません。</source>
        <translation> Saving without applying leaves them out.</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="82"/>
        <source>反映して保存して戻る</source>
        <translation>Apply, save, back</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="83"/>
        <source>保存して戻る</source>
        <translation>Save and back</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="84"/>
        <source>保存せずに戻る</source>
        <translation>Back unsaved</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="88"/>
        <source>反映して保存</source>
        <translation>Apply and save</translation>
    </message>
    <message>
        <location filename="../Questions.cpp" line="89"/>
        <source>反映せずに保存</source>
        <translation>Save as is</translation>
    </message>
</context>
<context>
    <name>varnok::ui::SaveSummary</name>
    <message>
        <location filename="../SaveSummary.cpp" line="43"/>
        <source>更新日時: </source>
        <translation>Saved: </translation>
    </message>
    <message>
        <location filename="../SaveSummary.cpp" line="46"/>
        <source>所持アイテム:</source>
        <translation>Carried:</translation>
    </message>
    <message>
        <location filename="../SaveSummary.cpp" line="52"/>
        <source>アイテムボックス: %1 スロット中 %2 スロット使用</source>
        <translation>Item box: %2 of %1 slots used</translation>
    </message>
    <message>
        <location filename="../SaveSummary.cpp" line="68"/>
        <source>%1. %2 ×%3</source>
        <translation>%1. %2 ×%3</translation>
    </message>
    <message>
        <location filename="../SaveSummary.cpp" line="71"/>
        <source>（なし）</source>
        <translation>(none)</translation>
    </message>
</context>
<context>
    <name>varnok::ui::SlotEditor</name>
    <message>
        <location filename="../SlotSearch.cpp" line="48"/>
        <source>アイテムを検索</source>
        <translation>Search items</translation>
    </message>
    <message>
        <location filename="../SlotSearch.cpp" line="54"/>
        <source>見つかったアイテム</source>
        <translation>Items found</translation>
    </message>
</context>
</TS>
