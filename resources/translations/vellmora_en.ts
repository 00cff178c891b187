<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>strings</name>
    <message>
        <source>Vellmora</source>
        <comment>103</comment>
        <translation>Vellmora</translation>
    </message>
    <message>
        <source>工事費[%s] 建設モードを終了するには右クリックをして下さい...</source>
        <comment>104</comment>
        <translation>Building cost [%s]  Right-click to leave building mode...</translation>
    </message>
    <message>
        <source>資金[%s]</source>
        <comment>105</comment>
        <translation>Cash [%s]</translation>
    </message>
    <message>
        <source>%s屋</source>
        <comment>107</comment>
        <translation>%s Diner</translation>
    </message>
    <message>
        <source>ZMFファイルが選択されていません。</source>
        <comment>108</comment>
        <translation>No ZMF file is selected.</translation>
    </message>
    <message>
        <source>警告</source>
        <comment>110</comment>
        <translation>Warning</translation>
    </message>
    <message>
        <source>%d号店</source>
        <comment>111</comment>
        <translation>Shop %d</translation>
    </message>
    <message>
        <source>経営者の強い指導力によって全店舗を細かく運営します。そのため、余分な管理コストもかからず、社員研修も安くなります。
しかし、運営店舗数が５を超えると、管理が困難になり、効率は低下します。</source>
        <comment>112</comment>
        <translation>The owner's strong leadership runs every shop in detail, so there are no extra management costs and staff training is cheap.
But with more than 5 shops, management becomes difficult and efficiency drops.</translation>
    </message>
    <message>
        <source>店舗運営について店長に大きな権限を与えます。店長の素早く的確な判断により、顧客評価が上昇します。また、会社へのメニュー改善のフィードバックが積極的になります。
しかし、有能な店長を各店舗に配置するには、それなりの人件費や教育費がかかります。</source>
        <comment>113</comment>
        <translation>Shop managers get broad authority over their shops. Their quick, sound decisions raise the customers' ratings, and they actively feed menu improvements back to the company.
But placing capable managers in every shop costs a fair amount in wages and training.</translation>
    </message>
    <message>
        <source>調理や接客等、できるかぎりの仕事をマニュアル化します。単純作業になり、賃金の安いアルバイト等に任せても店舗運営が可能になります。また新規出店による評価低下も招きません。
しかし、その機械的な対応により顧客の評価は低下します。</source>
        <comment>114</comment>
        <translation>As much of the cooking and serving as possible is put into manuals. The work becomes simple, so shops can run on cheap part-time staff, and opening new shops does not lower the ratings.
But the mechanical service lowers the customers' ratings.</translation>
    </message>
    <message>
        <source>自動調理設備、券売機の導入等で店員の手間を最小限に抑えます。そのため人件費・教育費が必要最小限で済みます。また新規出店による評価低下も招きません。
しかし、無愛想な店員で顧客評価は低下します。また、自動調理設備は特殊でメニュー改善の妨げになります。</source>
        <comment>115</comment>
        <translation>Automatic cooking equipment and ticket machines keep the staff's work to a minimum, so wages and training cost as little as possible, and opening new shops does not lower the ratings.
But curt staff lower the customers' ratings, and the special cooking equipment gets in the way of menu improvements.</translation>
    </message>
    <message>
        <source>ワンマン経営</source>
        <comment>116</comment>
        <translation>One-man management</translation>
    </message>
    <message>
        <source>店長一任</source>
        <comment>117</comment>
        <translation>Managers in charge</translation>
    </message>
    <message>
        <source>マニュアル化</source>
        <comment>118</comment>
        <translation>Manuals</translation>
    </message>
    <message>
        <source>機械化</source>
        <comment>119</comment>
        <translation>Automation</translation>
    </message>
    <message>
        <source>経営体制変更中</source>
        <comment>120</comment>
        <translation>Changing management system</translation>
    </message>
    <message>
        <source>(目標：%s)</source>
        <comment>121</comment>
        <translation>(target: %s)</translation>
    </message>
    <message>
        <source>経営体制変更に向けて準備中です。不安定な状況下では一般管理費が高くなります。特にボーナスはありません。</source>
        <comment>122</comment>
        <translation>Preparing the change of management system. In this unsettled state administration costs are higher. There is no particular bonus.</translation>
    </message>
    <message>
        <source>価格を設定します。安くすると価格評価が上昇しますが、売上は下がります。逆も同様です。価格評価はこの項目以外に影響を受けません。</source>
        <comment>123</comment>
        <translation>Sets the prices. Lower prices raise the price rating but lower the sales, and the other way round. Nothing else affects the price rating.</translation>
    </message>
    <message>
        <source>食材費の予算を設定します。予算を中間値より多くすると味評価が改善されます。予算を少なくすると、食中毒が発生する可能性が上昇します。食中毒が発生するとその月は営業停止を余儀なくされます。また、一定期間、味評価の低下・新しい仕入先が見つかるまでの食材費の増加、事務手続き繁忙による一般管理費上昇を招きます。さらに、被害者らは治療費、慰謝料の損害賠償請求をします。</source>
        <comment>124</comment>
        <translation>Sets the food budget. A budget above the middle improves the taste rating. A lower budget makes food poisoning more likely. Food poisoning closes every shop for that month; for a while it also lowers the taste rating, raises food costs until new suppliers are found, and raises administration costs with the paperwork. The victims also claim damages for treatment and compensation.</translation>
    </message>
    <message>
        <source>人件費の予算を設定します。予算を中間値より多くすると、士気向上により接客態度が良くなります。少なくすると、慢性的な人手不足から長時間労働となり、最終的には従業員の過労死が発生します。過労死が発生すれば、遺族から多額の慰謝料を請求されます。</source>
        <comment>125</comment>
        <translation>Sets the wage budget. A budget above the middle lifts morale and improves the service. A lower one leads to chronic understaffing and long hours, and in the end to an employee dying from overwork; the family then claims a large compensation.</translation>
    </message>
    <message>
        <source>教育費の予算を設定します。予算を多くすると接客態度が良くなります。逆もまた然りです。経営体制がワンマン経営・店長一任の時は出店により味・接客評価が低下しますが、教育予算を中間値より多く割当てることでこの回復が早くなります。</source>
        <comment>126</comment>
        <translation>Sets the training budget. More budget improves the service, less makes it worse. Under one-man management or managers in charge, opening shops lowers the taste and service ratings; a training budget above the middle makes them recover faster.</translation>
    </message>
    <message>
        <source>研究開発費の予算を設定します。予算を多くするとメニュー改善が行われ、味評価が上昇します。最低値を設定するとメニュー改善が行われない以外にデメリットはありません。</source>
        <comment>127</comment>
        <translation>Sets the research budget. More budget improves the menu and raises the taste rating. The lowest setting has no drawback other than no menu improvements.</translation>
    </message>
    <message>
        <source>%d年 %d月</source>
        <comment>128</comment>
        <translation>Year %d, month %d</translation>
    </message>
    <message>
        <source>返済期限</source>
        <comment>129</comment>
        <translation>Due</translation>
    </message>
    <message>
        <source>借入金額</source>
        <comment>130</comment>
        <translation>Amount</translation>
    </message>
    <message>
        <source>借入利率</source>
        <comment>131</comment>
        <translation>Interest rate</translation>
    </message>
    <message>
        <source>AAA</source>
        <comment>132</comment>
        <translation>AAA</translation>
    </message>
    <message>
        <source>AA</source>
        <comment>133</comment>
        <translation>AA</translation>
    </message>
    <message>
        <source>A</source>
        <comment>134</comment>
        <translation>A</translation>
    </message>
    <message>
        <source>BBB</source>
        <comment>135</comment>
        <translation>BBB</translation>
    </message>
    <message>
        <source>BB</source>
        <comment>136</comment>
        <translation>BB</translation>
    </message>
    <message>
        <source>B</source>
        <comment>137</comment>
        <translation>B</translation>
    </message>
    <message>
        <source>CCC</source>
        <comment>138</comment>
        <translation>CCC</translation>
    </message>
    <message>
        <source>CC</source>
        <comment>139</comment>
        <translation>CC</translation>
    </message>
    <message>
        <source>C</source>
        <comment>140</comment>
        <translation>C</translation>
    </message>
    <message>
        <source>D</source>
        <comment>141</comment>
        <translation>D</translation>
    </message>
    <message>
        <source>借入不可</source>
        <comment>142</comment>
        <translation>No credit</translation>
    </message>
    <message>
        <source>顧客数[%d] 支配[%s:%d%% , %s:%d%% , %s:%d%% , %s:%d%%]</source>
        <comment>143</comment>
        <translation>Customers [%d]  Share [%s:%d%% , %s:%d%% , %s:%d%% , %s:%d%%]</translation>
    </message>
    <message>
        <source>
%d Lv
+%d /月
%d/%d</source>
        <comment>144</comment>
        <translation>
%d Lv
+%d /month
%d/%d</translation>
    </message>
    <message>
        <source>建物[%s]</source>
        <comment>145</comment>
        <translation>Building [%s]</translation>
    </message>
    <message>
        <source>家賃[%s]</source>
        <comment>146</comment>
        <translation>Rent [%s]</translation>
    </message>
    <message>
        <source>建設できません</source>
        <comment>147</comment>
        <translation>Cannot build here</translation>
    </message>
    <message>
        <source>撤去モードを終了するには右クリックをして下さい...</source>
        <comment>148</comment>
        <translation>Right-click to leave closing mode...</translation>
    </message>
    <message>
        <source>工事費[%s]</source>
        <comment>149</comment>
        <translation>Closing cost [%s]</translation>
    </message>
    <message>
        <source>撤去できません</source>
        <comment>150</comment>
        <translation>Cannot close</translation>
    </message>
    <message>
        <source>あなたの会社は倒産しました。あなたの負けです。</source>
        <comment>151</comment>
        <translation>Your company has gone bankrupt. You lose.</translation>
    </message>
    <message>
        <source>競合会社の１社が撤退しました。</source>
        <comment>152</comment>
        <translation>One of the rival companies has withdrawn.</translation>
    </message>
    <message>
        <source>返済期限の迫った借金を返済しました。</source>
        <comment>153</comment>
        <translation>Loans that fell due have been repaid.</translation>
    </message>
    <message>
        <source>資金が底を付きました。倒産寸前です。今月中に資金を用意してください。</source>
        <comment>154</comment>
        <translation>Your cash has run out and the company is on the verge of bankruptcy. Raise funds within this month.</translation>
    </message>
    <message>
        <source>%d号店(%d,%d)で食中毒が発生しました。保健所の命令により今月は全店営業停止です。悪評も広がり、事務員は対応に追われています。被害者への賠償額は%sになります。</source>
        <comment>156</comment>
        <translation>Food poisoning broke out at shop %d (%d,%d). By order of the health office every shop is closed this month. The bad news is spreading and the office staff are swamped. Damages to the victims come to %s.</translation>
    </message>
    <message>
        <source>過労死が発生しました。従業員の勤めていた%d号店(%d,%d)は労働基準監督署の捜査で営業停止状態です。遺族への慰謝料は%sになります。</source>
        <comment>157</comment>
        <translation>An employee died from overwork. Shop %d (%d,%d), where the employee worked, is closed while the labour inspectors investigate. Compensation to the family comes to %s.</translation>
    </message>
    <message>
        <source>相談役</source>
        <comment>158</comment>
        <translation>Adviser</translation>
    </message>
    <message>
        <source>社長</source>
        <comment>159</comment>
        <translation>President</translation>
    </message>
    <message>
        <source>専務</source>
        <comment>160</comment>
        <translation>Senior director</translation>
    </message>
    <message>
        <source>本部長</source>
        <comment>161</comment>
        <translation>General manager</translation>
    </message>
    <message>
        <source>店長</source>
        <comment>162</comment>
        <translation>Shop manager</translation>
    </message>
    <message>
        <source>%s [マップ:%s] [難易度:%s]</source>
        <comment>163</comment>
        <translation>%s [Map: %s] [Difficulty: %s]</translation>
    </message>
    <message>
        <source>代表取締役%s　%s</source>
        <comment>164</comment>
        <translation>%s %s</translation>
    </message>
    <message>
        <source>競合会社は全て撤退しました。あなたの勝ちです。</source>
        <comment>165</comment>
        <translation>Every rival company has withdrawn. You win.</translation>
    </message>
    <message>
        <source>競合会社が撤退しました。あと１社です。</source>
        <comment>166</comment>
        <translation>A rival company has withdrawn. One more to go.</translation>
    </message>
    <message>
        <source>新規マップ</source>
        <comment>167</comment>
        <translation>New map</translation>
    </message>
    <message>
        <source>小型店舗建設</source>
        <comment>168</comment>
        <translation>Build small shop</translation>
    </message>
    <message>
        <source>中型店舗建設</source>
        <comment>169</comment>
        <translation>Build medium shop</translation>
    </message>
    <message>
        <source>大型店舗建設</source>
        <comment>170</comment>
        <translation>Build large shop</translation>
    </message>
    <message>
        <source>店舗撤去</source>
        <comment>171</comment>
        <translation>Close shop</translation>
    </message>
    <message>
        <source>経営体制</source>
        <comment>172</comment>
        <translation>Management system</translation>
    </message>
    <message>
        <source>予算設定</source>
        <comment>173</comment>
        <translation>Budget</translation>
    </message>
    <message>
        <source>資金借入</source>
        <comment>174</comment>
        <translation>Borrowing</translation>
    </message>
    <message>
        <source>財務状況</source>
        <comment>175</comment>
        <translation>Financial statements</translation>
    </message>
    <message>
        <source>会社情報</source>
        <comment>176</comment>
        <translation>Company information</translation>
    </message>
    <message>
        <source>通常表示</source>
        <comment>177</comment>
        <translation>Normal view</translation>
    </message>
    <message>
        <source>顧客数表示</source>
        <comment>178</comment>
        <translation>Customers view</translation>
    </message>
    <message>
        <source>集客範囲表示</source>
        <comment>179</comment>
        <translation>Catchment view</translation>
    </message>
    <message>
        <source>嗜好度表示(ﾌﾟﾚｲﾔｰ)</source>
        <comment>180</comment>
        <translation>Preference view (player)</translation>
    </message>
    <message>
        <source>嗜好度表示(青)</source>
        <comment>181</comment>
        <translation>Preference view (blue)</translation>
    </message>
    <message>
        <source>嗜好度表示(緑)</source>
        <comment>182</comment>
        <translation>Preference view (green)</translation>
    </message>
    <message>
        <source>嗜好度表示(黄)</source>
        <comment>183</comment>
        <translation>Preference view (yellow)</translation>
    </message>
    <message>
        <source>ターン終了</source>
        <comment>184</comment>
        <translation>End turn</translation>
    </message>
    <message>
        <source>食中毒が発生しました。保健所の命令により今月は全店営業停止です。悪評も広がり、事務員は対応に追われています。被害者への賠償額は%sになります。</source>
        <comment>190</comment>
        <translation>Food poisoning broke out. By order of the health office every shop is closed this month. The bad news is spreading and the office staff are swamped. Damages to the victims come to %s.</translation>
    </message>
    <message>
        <source>過労死が発生しました。労働基準監督署の捜査で営業停止状態です。遺族への慰謝料は%sになります。</source>
        <comment>191</comment>
        <translation>An employee died from overwork. Shops are closed while the labour inspectors investigate. Compensation to the family comes to %s.</translation>
    </message>
    <message>
        <source>マップを開始できませんでした。
%s
%s</source>
        <comment>192</comment>
        <translation>The map could not be started.
%s
%s</translation>
    </message>
    <message>
        <source>成績ファイルを読み込めません。このマップの成績は記録されず、ファイルはそのまま残ります。
%s</source>
        <comment>193</comment>
        <translation>The score file cannot be read. Scores on this map will not be recorded, and the file is left as it is.
%s</translation>
    </message>
    <message>
        <source>月次報告</source>
        <comment>200</comment>
        <translation>Monthly report</translation>
    </message>
    <message>
        <source>メッセージ一覧</source>
        <comment>201</comment>
        <translation>Messages</translation>
    </message>
    <message>
        <source>%d年 %d月の報告</source>
        <comment>202</comment>
        <translation>Report for year %d, month %d</translation>
    </message>
    <message>
        <source>売上</source>
        <comment>203</comment>
        <translation>Sales</translation>
    </message>
    <message>
        <source>費用</source>
        <comment>204</comment>
        <translation>Costs</translation>
    </message>
    <message>
        <source>損益</source>
        <comment>205</comment>
        <translation>Result</translation>
    </message>
    <message>
        <source>資金</source>
        <comment>206</comment>
        <translation>Cash</translation>
    </message>
    <message>
        <source>今月</source>
        <comment>207</comment>
        <translation>This month</translation>
    </message>
    <message>
        <source>先月</source>
        <comment>208</comment>
        <translation>Last month</translation>
    </message>
    <message>
        <source>増減</source>
        <comment>209</comment>
        <translation>Change</translation>
    </message>
    <message>
        <source>会社</source>
        <comment>210</comment>
        <translation>Company</translation>
    </message>
    <message>
        <source>顧客数</source>
        <comment>211</comment>
        <translation>Customers</translation>
    </message>
    <message>
        <source>シェア</source>
        <comment>212</comment>
        <translation>Share</translation>
    </message>
    <message>
        <source>店舗数</source>
        <comment>213</comment>
        <translation>Shops</translation>
    </message>
    <message>
        <source>信用格付　%s → %s</source>
        <comment>214</comment>
        <translation>Credit rating  %s → %s</translation>
    </message>
    <message>
        <source>信用格付　%s（変わらず）</source>
        <comment>215</comment>
        <translation>Credit rating  %s (unchanged)</translation>
    </message>
    <message>
        <source>今月の出来事</source>
        <comment>216</comment>
        <translation>This month's events</translation>
    </message>
    <message>
        <source>特に出来事はありませんでした。</source>
        <comment>217</comment>
        <translation>Nothing in particular happened.</translation>
    </message>
    <message>
        <source>まだ１か月も経っていません。</source>
        <comment>218</comment>
        <translation>Not even a month has passed yet.</translation>
    </message>
    <message>
        <source>すべての会社</source>
        <comment>219</comment>
        <translation>All companies</translation>
    </message>
    <message>
        <source>%sが(%d,%d)に%sを出店しました。</source>
        <comment>220</comment>
        <translation>%s opened a shop at (%d,%d): %s.</translation>
    </message>
    <message>
        <source>%sが(%d,%d)の%sを閉鎖しました。</source>
        <comment>221</comment>
        <translation>%s closed its shop at (%d,%d): %s.</translation>
    </message>
    <message>
        <source>小型店舗</source>
        <comment>222</comment>
        <translation>small shop</translation>
    </message>
    <message>
        <source>中型店舗</source>
        <comment>223</comment>
        <translation>medium shop</translation>
    </message>
    <message>
        <source>大型店舗</source>
        <comment>224</comment>
        <translation>large shop</translation>
    </message>
    <message>
        <source>%sが撤退しました。残る競合会社は%d社です。</source>
        <comment>225</comment>
        <translation>%s has withdrawn. %d rival companies remain.</translation>
    </message>
    <message>
        <source>%sの%d号店(%d,%d)で食中毒が発生しました。賠償額は%sです。</source>
        <comment>226</comment>
        <translation>Food poisoning broke out at %s's shop %d (%d,%d). Damages: %s.</translation>
    </message>
    <message>
        <source>%sで食中毒が発生しました。賠償額は%sです。</source>
        <comment>227</comment>
        <translation>Food poisoning broke out at %s. Damages: %s.</translation>
    </message>
    <message>
        <source>%sの%d号店(%d,%d)で過労死が発生しました。慰謝料は%sです。</source>
        <comment>228</comment>
        <translation>An employee of %s's shop %d (%d,%d) died from overwork. Compensation: %s.</translation>
    </message>
    <message>
        <source>%sで過労死が発生しました。慰謝料は%sです。</source>
        <comment>229</comment>
        <translation>An employee of %s died from overwork. Compensation: %s.</translation>
    </message>
    <message>
        <source>%sが%sを借り入れました。</source>
        <comment>230</comment>
        <translation>%s borrowed %s.</translation>
    </message>
    <message>
        <source>%sが返済期限の来た借入金%d件（%s）を返済しました。</source>
        <comment>231</comment>
        <translation>%s repaid %d loans that fell due (%s).</translation>
    </message>
    <message>
        <source>%sが借入金%d件（%s）を今の利率に借り換えました。</source>
        <comment>232</comment>
        <translation>%s refinanced %d loans (%s) at today's rate.</translation>
    </message>
    <message>
        <source>%sの信用格付が%sから%sに変わりました。</source>
        <comment>233</comment>
        <translation>%s's credit rating changed from %s to %s.</translation>
    </message>
    <message>
        <source>%sの資金が底を付きました。</source>
        <comment>234</comment>
        <translation>%s has run out of cash.</translation>
    </message>
    <message>
        <source>%sは倒産しました。</source>
        <comment>235</comment>
        <translation>%s has gone bankrupt.</translation>
    </message>
    <message>
        <source>競合会社は全て撤退しました。</source>
        <comment>236</comment>
        <translation>Every rival company has withdrawn.</translation>
    </message>
    <message>
        <source>クリックすると地図がその店舗へ移ります</source>
        <comment>239</comment>
        <translation>Click to move the map to that shop</translation>
    </message>
    <message>
        <source>推移をCSVで保存</source>
        <comment>241</comment>
        <translation>Save history as CSV</translation>
    </message>
    <message>
        <source>CSVファイル (*.csv)</source>
        <comment>242</comment>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>推移を保存できませんでした。
%s</source>
        <comment>243</comment>
        <translation>The history could not be saved.
%s</translation>
    </message>
    <message>
        <source>顧客数</source>
        <comment>244</comment>
        <translation>Customers</translation>
    </message>
    <message>
        <source>集客範囲</source>
        <comment>245</comment>
        <translation>Catchment</translation>
    </message>
    <message>
        <source>嗜好度(%s)</source>
        <comment>246</comment>
        <translation>Preference (%s)</translation>
    </message>
    <message>
        <source>%d〜%d人</source>
        <comment>247</comment>
        <translation>%d–%d customers</translation>
    </message>
    <message>
        <source>%d人以上</source>
        <comment>248</comment>
        <translation>%d customers or more</translation>
    </message>
    <message>
        <source>%d〜%d</source>
        <comment>249</comment>
        <translation>%d–%d</translation>
    </message>
    <message>
        <source>%d以上</source>
        <comment>250</comment>
        <translation>%d or more</translation>
    </message>
    <message>
        <source>集客[%s]</source>
        <comment>251</comment>
        <translation>Catchment [%s]</translation>
    </message>
    <message>
        <source>嗜好度[%d]</source>
        <comment>252</comment>
        <translation>Preference [%d]</translation>
    </message>
    <message>
        <source>なし</source>
        <comment>253</comment>
        <translation>none</translation>
    </message>
    <message>
        <source>顧客数 %d人</source>
        <comment>254</comment>
        <translation>Customers %d</translation>
    </message>
    <message>
        <source>集客 %s</source>
        <comment>255</comment>
        <translation>Catchment %s</translation>
    </message>
    <message>
        <source>嗜好度 %s</source>
        <comment>256</comment>
        <translation>Preference %s</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <comment>260</comment>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <comment>261</comment>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <comment>262</comment>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>等倍(&amp;A)</source>
        <comment>263</comment>
        <translation>&amp;Actual size</translation>
    </message>
    <message>
        <source>%d%%</source>
        <comment>264</comment>
        <translation>%d%%</translation>
    </message>
    <message>
        <source>全画面表示(&amp;F)</source>
        <comment>265</comment>
        <translation>&amp;Full screen</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <comment>300</comment>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規マップ(&amp;N)...</source>
        <comment>301</comment>
        <translation>&amp;New map...</translation>
    </message>
    <message>
        <source>ゲームを開く(&amp;O)...</source>
        <comment>302</comment>
        <translation>&amp;Open game...</translation>
    </message>
    <message>
        <source>ゲームを保存(&amp;A)...</source>
        <comment>303</comment>
        <translation>S&amp;ave game...</translation>
    </message>
    <message>
        <source>推移をCSVで保存(&amp;H)...</source>
        <comment>304</comment>
        <translation>Save &amp;history as CSV...</translation>
    </message>
    <message>
        <source>成績表(&amp;S)</source>
        <comment>305</comment>
        <translation>&amp;Score table</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <comment>306</comment>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>事業(&amp;N)</source>
        <comment>307</comment>
        <translation>Busi&amp;ness</translation>
    </message>
    <message>
        <source>小型店舗建設(&amp;S)</source>
        <comment>308</comment>
        <translation>Build &amp;small shop</translation>
    </message>
    <message>
        <source>中型店舗建設(&amp;M)</source>
        <comment>309</comment>
        <translation>Build &amp;medium shop</translation>
    </message>
    <message>
        <source>大型店舗建設(&amp;L)</source>
        <comment>310</comment>
        <translation>Build &amp;large shop</translation>
    </message>
    <message>
        <source>店舗閉鎖(&amp;C)</source>
        <comment>311</comment>
        <translation>&amp;Close shop</translation>
    </message>
    <message>
        <source>ツールを終了(&amp;E)</source>
        <comment>312</comment>
        <translation>&amp;End tool</translation>
    </message>
    <message>
        <source>経営体制(&amp;S)...</source>
        <comment>313</comment>
        <translation>Management s&amp;ystem...</translation>
    </message>
    <message>
        <source>予算設定(&amp;B)...</source>
        <comment>314</comment>
        <translation>&amp;Budget...</translation>
    </message>
    <message>
        <source>資金借入(&amp;D)...</source>
        <comment>315</comment>
        <translation>Borrowing an&amp;d repayment...</translation>
    </message>
    <message>
        <source>情報(&amp;I)</source>
        <comment>316</comment>
        <translation>&amp;Information</translation>
    </message>
    <message>
        <source>各社財務状況(&amp;F)</source>
        <comment>317</comment>
        <translation>&amp;Financial statements</translation>
    </message>
    <message>
        <source>各社情報(&amp;I)</source>
        <comment>318</comment>
        <translation>Company &amp;information</translation>
    </message>
    <message>
        <source>月次報告(&amp;R)</source>
        <comment>319</comment>
        <translation>Monthly &amp;report</translation>
    </message>
    <message>
        <source>メッセージ一覧(&amp;L)</source>
        <comment>320</comment>
        <translation>Message &amp;list</translation>
    </message>
    <message>
        <source>次の表示(&amp;V)</source>
        <comment>321</comment>
        <translation>Next &amp;view</translation>
    </message>
    <message>
        <source>通常表示(&amp;U)</source>
        <comment>322</comment>
        <translation>&amp;Normal view</translation>
    </message>
    <message>
        <source>顧客数(&amp;C)</source>
        <comment>323</comment>
        <translation>&amp;Customers</translation>
    </message>
    <message>
        <source>集客範囲(&amp;A)</source>
        <comment>324</comment>
        <translation>C&amp;atchment</translation>
    </message>
    <message>
        <source>嗜好度(プレイヤー)(&amp;P)</source>
        <comment>325</comment>
        <translation>&amp;Preference (player)</translation>
    </message>
    <message>
        <source>嗜好度(青)(&amp;B)</source>
        <comment>326</comment>
        <translation>Preference (&amp;blue)</translation>
    </message>
    <message>
        <source>嗜好度(緑)(&amp;G)</source>
        <comment>327</comment>
        <translation>Preference (&amp;green)</translation>
    </message>
    <message>
        <source>嗜好度(黄)(&amp;Y)</source>
        <comment>328</comment>
        <translation>Preference (&amp;yellow)</translation>
    </message>
    <message>
        <source>設定(&amp;O)</source>
        <comment>329</comment>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>効果音(&amp;S)</source>
        <comment>330</comment>
        <translation>&amp;Sound effects</translation>
    </message>
    <message>
        <source>自動借換(&amp;D)</source>
        <comment>331</comment>
        <translation>Automatic &amp;refinancing</translation>
    </message>
    <message>
        <source>メッセージを一覧に表示(&amp;L)</source>
        <comment>332</comment>
        <translation>Sho&amp;w messages in the list</translation>
    </message>
    <message>
        <source>音量(&amp;V)...</source>
        <comment>333</comment>
        <translation>&amp;Volume...</translation>
    </message>
    <message>
        <source>ターン終了(&amp;T)</source>
        <comment>334</comment>
        <translation>End &amp;turn</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <comment>335</comment>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>バージョン情報 ...(&amp;A)</source>
        <comment>336</comment>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>ゲームを保存</source>
        <comment>337</comment>
        <translation>Save game</translation>
    </message>
    <message>
        <source>ゲームを開く</source>
        <comment>338</comment>
        <translation>Open game</translation>
    </message>
    <message>
        <source>コンピュータ</source>
        <comment>339</comment>
        <translation>Computer</translation>
    </message>
    <message>
        <source>マップが大きすぎます（%1 × %2 マス。読み込めるのは %3 × %3 マスまでです）。</source>
        <comment>340</comment>
        <translation>The map is too large (%1 × %2 tiles; at most %3 × %3 tiles can be loaded).</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。</source>
        <comment>341</comment>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>ファイルを読み込めません。</source>
        <comment>342</comment>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>データファイル(zdt/base.zdt)が見つかりません。</source>
        <comment>343</comment>
        <translation>The data file (zdt/base.zdt) was not found.</translation>
    </message>
    <message>
        <source>マップファイルの形式が正しくないか、データファイルが壊れています。</source>
        <comment>344</comment>
        <translation>The map file is not in the right format, or a data file is damaged.</translation>
    </message>
    <message>
        <source>保存できるゲームがありません。</source>
        <comment>345</comment>
        <translation>There is no game to save.</translation>
    </message>
    <message>
        <source>ファイルを開けません。</source>
        <comment>346</comment>
        <translation>The file cannot be opened.</translation>
    </message>
    <message>
        <source>Vellmora のゲームファイルではありません。</source>
        <comment>347</comment>
        <translation>This is not a Vellmora game file.</translation>
    </message>
    <message>
        <source>このバージョンでは読めない形式のゲームファイルです。</source>
        <comment>348</comment>
        <translation>This game file is in a format this version cannot read.</translation>
    </message>
    <message>
        <source>ファイルが壊れているか、途中で切れています。</source>
        <comment>349</comment>
        <translation>The file is damaged or cut short.</translation>
    </message>
    <message>
        <source>ゲームを保存したときとデータファイルが変わっています。</source>
        <comment>350</comment>
        <translation>The data files have changed since the game was saved.</translation>
    </message>
    <message>
        <source>（%1）</source>
        <comment>351</comment>
        <translation> (%1)</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。</source>
        <comment>352</comment>
        <translation>The file cannot be written.</translation>
    </message>
    <message>
        <source>%1, %2年%3月, %4 — 続きを遊びますか？</source>
        <comment>353</comment>
        <translation>%1, year %2 month %3, %4 — continue playing?</translation>
    </message>
    <message>
        <source>　</source>
        <comment>354</comment>
        <translation>  </translation>
    </message>
    <message>
        <source>撤退</source>
        <comment>355</comment>
        <translation>withdrawn</translation>
    </message>
    <message>
        <source>顧客数[%1] 支配[</source>
        <comment>356</comment>
        <translation>Customers [%1]  Share [</translation>
    </message>
    <message>
        <source>バージョン情報</source>
        <comment>357</comment>
        <translation>About</translation>
    </message>
    <message>
        <source>資金借入/返済</source>
        <comment>358</comment>
        <translation>Borrowing and repayment</translation>
    </message>
    <message>
        <source>格付け
借入利息
資金</source>
        <comment>359</comment>
        <translation>Credit rating
Interest rate
Cash</translation>
    </message>
    <message>
        <source>借入</source>
        <comment>360</comment>
        <translation>Borrow</translation>
    </message>
    <message>
        <source>返済</source>
        <comment>361</comment>
        <translation>Repay</translation>
    </message>
    <message>
        <source>閉じる</source>
        <comment>362</comment>
        <translation>Close</translation>
    </message>
    <message>
        <source>少&lt;-　　-&gt;多</source>
        <comment>363</comment>
        <translation>Less &lt;-    -&gt; More</translation>
    </message>
    <message>
        <source>月間予想収支</source>
        <comment>364</comment>
        <translation>Monthly forecast</translation>
    </message>
    <message>
        <source>支払利息</source>
        <comment>365</comment>
        <translation>Interest paid</translation>
    </message>
    <message>
        <source>借入/返済</source>
        <comment>366</comment>
        <translation>Borrow/Repay</translation>
    </message>
    <message>
        <source>家賃</source>
        <comment>367</comment>
        <translation>Rent</translation>
    </message>
    <message>
        <source>一般管理費</source>
        <comment>368</comment>
        <translation>Administration</translation>
    </message>
    <message>
        <source>受取利息</source>
        <comment>369</comment>
        <translation>Interest received</translation>
    </message>
    <message>
        <source>予想経常収支</source>
        <comment>370</comment>
        <translation>Forecast ordinary result</translation>
    </message>
    <message>
        <source>価格評価
味評価
接客評価

総合評価</source>
        <comment>371</comment>
        <translation>Price rating
Taste rating
Service rating

Overall rating</translation>
    </message>
    <message>
        <source>発生確率
　食中毒
　労働訴訟</source>
        <comment>372</comment>
        <translation>Chance of
  food poisoning
  labour lawsuit</translation>
    </message>
    <message>
        <source>研究開発ﾎﾟｲﾝﾄ
　現在Lv
　産出値
　蓄積/必要値</source>
        <comment>373</comment>
        <translation>Research points
  Current level
  Output
  Stored/needed</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <comment>374</comment>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>商号
代表者名</source>
        <comment>375</comment>
        <translation>Company name
Representative</translation>
    </message>
    <message>
        <source>評価
　価格評価
　味評価
　接客評価

　総合評価</source>
        <comment>376</comment>
        <translation>Ratings
  Price
  Taste
  Service

  Overall</translation>
    </message>
    <message>
        <source>財務状況
　現預金
　資本金

　先月売上
　先月損益</source>
        <comment>377</comment>
        <translation>Finances
  Cash and deposits
  Capital

  Last month's sales
  Last month's result</translation>
    </message>
    <message>
        <source>（撤退）</source>
        <comment>378</comment>
        <translation> (withdrawn)</translation>
    </message>
    <message>
        <source>%1年%2月</source>
        <comment>379</comment>
        <translation>Y%1 M%2</translation>
    </message>
    <message>
        <source>万</source>
        <comment>380</comment>
        <translation>k</translation>
    </message>
    <message>
        <source>経営体制変更</source>
        <comment>381</comment>
        <translation>Change of management system</translation>
    </message>
    <message>
        <source>現経営体制 ： </source>
        <comment>382</comment>
        <translation>Current system: </translation>
    </message>
    <message>
        <source>変更完了残り月数 ： </source>
        <comment>383</comment>
        <translation>Months until the change is complete: </translation>
    </message>
    <message>
        <source>価格評価
味評価
接客評価

食材費
労務費
教育費
研究開発費
家賃設備
一般管理費</source>
        <comment>384</comment>
        <translation>Price rating
Taste rating
Service rating

Food
Labour
Training
Research
Rent and equipment
Administration</translation>
    </message>
    <message>
        <source>新規出店による
　　　　評価低下</source>
        <comment>385</comment>
        <translation>Rating loss from
      new shops</translation>
    </message>
    <message>
        <source>変更費用
現在資金</source>
        <comment>386</comment>
        <translation>Cost of change
Cash now</translation>
    </message>
    <message>
        <source>変更</source>
        <comment>387</comment>
        <translation>Change</translation>
    </message>
    <message>
        <source>新規マップ選択</source>
        <comment>388</comment>
        <translation>Choose a new map</translation>
    </message>
    <message>
        <source>会社名　：</source>
        <comment>389</comment>
        <translation>Company name:</translation>
    </message>
    <message>
        <source>代表取締役名　：</source>
        <comment>390</comment>
        <translation>President's name:</translation>
    </message>
    <message>
        <source>難易度</source>
        <comment>391</comment>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>難しい</source>
        <comment>392</comment>
        <translation>Hard</translation>
    </message>
    <message>
        <source>易しい</source>
        <comment>393</comment>
        <translation>Easy</translation>
    </message>
    <message>
        <source>競合他社の数</source>
        <comment>394</comment>
        <translation>Number of rivals</translation>
    </message>
    <message>
        <source>成績表</source>
        <comment>395</comment>
        <translation>Score table</translation>
    </message>
    <message>
        <source>店舗情報</source>
        <comment>398</comment>
        <translation>Shop information</translation>
    </message>
    <message>
        <source>価格評価

味評価

接客評価

総合評価


来客数</source>
        <comment>399</comment>
        <translation>Price rating

Taste rating

Service rating

Overall rating


Customers</translation>
    </message>
    <message>
        <source>売上

食材費

労務費

教育費

家賃設備

一般管理費

損益</source>
        <comment>400</comment>
        <translation>Sales

Food

Labour

Training

Rent and equipment

Administration

Result</translation>
    </message>
    <message>
        <source>財務諸表</source>
        <comment>401</comment>
        <translation>Financial statements</translation>
    </message>
    <message>
        <source>繰越利益剰余金</source>
        <comment>402</comment>
        <translation>Retained earnings brought forward</translation>
    </message>
    <message>
        <source>貸借対照表</source>
        <comment>403</comment>
        <translation>Balance sheet</translation>
    </message>
    <message>
        <source>損益計算書</source>
        <comment>404</comment>
        <translation>Profit and loss statement</translation>
    </message>
    <message>
        <source>推移</source>
        <comment>405</comment>
        <translation>History</translation>
    </message>
    <message>
        <source>音量</source>
        <comment>406</comment>
        <translation>Volume</translation>
    </message>
    <message>
        <source>効果音</source>
        <comment>407</comment>
        <translation>Sound effects</translation>
    </message>
    <message>
        <source>クリア日時</source>
        <comment>410</comment>
        <translation>Cleared on</translation>
    </message>
    <message>
        <source>経過年月</source>
        <comment>411</comment>
        <translation>Time taken</translation>
    </message>
    <message>
        <source>研究Lv</source>
        <comment>412</comment>
        <translation>Research Lv</translation>
    </message>
    <message>
        <source>食中毒</source>
        <comment>413</comment>
        <translation>Poisonings</translation>
    </message>
    <message>
        <source>過労死</source>
        <comment>414</comment>
        <translation>Overwork deaths</translation>
    </message>
    <message>
        <source>他社数</source>
        <comment>415</comment>
        <translation>Rivals</translation>
    </message>
    <message>
        <source>売上(価格)</source>
        <comment>416</comment>
        <translation>Sales (price)</translation>
    </message>
    <message>
        <source>食材費</source>
        <comment>417</comment>
        <translation>Food</translation>
    </message>
    <message>
        <source>人件費</source>
        <comment>418</comment>
        <translation>Wages</translation>
    </message>
    <message>
        <source>教育費</source>
        <comment>419</comment>
        <translation>Training</translation>
    </message>
    <message>
        <source>研究開発費</source>
        <comment>420</comment>
        <translation>Research</translation>
    </message>
    <message>
        <source>自社</source>
        <comment>421</comment>
        <translation>Us</translation>
    </message>
    <message>
        <source>青</source>
        <comment>422</comment>
        <translation>Blue</translation>
    </message>
    <message>
        <source>緑</source>
        <comment>423</comment>
        <translation>Green</translation>
    </message>
    <message>
        <source>黄</source>
        <comment>424</comment>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>１社</source>
        <comment>425</comment>
        <translation>1 company</translation>
    </message>
    <message>
        <source>２社</source>
        <comment>426</comment>
        <translation>2 companies</translation>
    </message>
    <message>
        <source>３社</source>
        <comment>427</comment>
        <translation>3 companies</translation>
    </message>
    <message>
        <source>現預金</source>
        <comment>428</comment>
        <translation>Cash and deposits</translation>
    </message>
    <message>
        <source>月間売上</source>
        <comment>429</comment>
        <translation>Monthly sales</translation>
    </message>
    <message>
        <source>月間損益</source>
        <comment>430</comment>
        <translation>Monthly result</translation>
    </message>
    <message>
        <source>店舗数</source>
        <comment>431</comment>
        <translation>Shops</translation>
    </message>
    <message>
        <source>ゲームを保存できませんでした。</source>
        <comment>432</comment>
        <translation>The game could not be saved.</translation>
    </message>
    <message>
        <source>ゲームを開けませんでした。</source>
        <comment>433</comment>
        <translation>The game could not be opened.</translation>
    </message>
    <message>
        <source>言語 / Language(&amp;L)</source>
        <comment>434</comment>
        <translation>言語 / &amp;Language</translation>
    </message>
    <message>
        <source>日本語 (Japanese)</source>
        <comment>435</comment>
        <translation>日本語 (Japanese)</translation>
    </message>
    <message>
        <source>English (英語)</source>
        <comment>436</comment>
        <translation>English</translation>
    </message>
    <message>
        <source>次に起動したときから、選んだ言語で表示します。
The language changes the next time the game starts.</source>
        <comment>437</comment>
        <translation>The language changes the next time the game starts.</translation>
    </message>
    <message>
        <source>BGM(&amp;M)</source>
        <comment>438</comment>
        <translation>&amp;Music</translation>
    </message>
    <message>
        <source>OFF(&amp;O)</source>
        <comment>439</comment>
        <translation>&amp;Off</translation>
    </message>
    <message>
        <source>遊び方(&amp;P)</source>
        <comment>440</comment>
        <translation>&amp;How to play</translation>
    </message>
    <message>
        <source>遊び方</source>
        <comment>441</comment>
        <translation>How to play</translation>
    </message>
    <message>
        <source>ヘルプのページが見つかりません。
%1</source>
        <comment>442</comment>
        <translation>The help page was not found.
%1</translation>
    </message>
</context>
</TS>
