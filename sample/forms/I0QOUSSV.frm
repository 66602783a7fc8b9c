# Form 115, Owning a Business: A Self-Survey: the survey's answers on one
# page, in the order of its ids; the reasons take the page's width.  The
# page is as small as the interview's preview, so it shows there whole.
form 115
page 580 414

area 0 0 579 40 colour 11
text 16 8 300 24 font 12 colour 8 "Self-Survey"
text 396 12 170 16 font 4 colour 1 "Sample form I0QOUSSV"
rule 0 40 579 40 pen 2
text 16 56 540 20 font 5 "Owning a Business: A Self-Survey"
text 16 84 540 16 font 4 "Why do you want to run a business of your own?"
text 16 108 20 16 font 5 "1"
field SV1 40 106 520 16 font 4 display 8
text 16 132 20 16 font 5 "2"
field SV2 40 130 520 16 font 4 display 8
text 16 156 20 16 font 5 "3"
field SV3 40 154 520 16 font 4 display 8
text 16 188 380 16 font 4 "Hours a week you can give the business"
field SV4 420 186 140 16 font 4 display 4
text 16 212 170 16 font 4 "People who will help you"
field SV5 200 210 360 16 font 4 display 8
text 16 236 380 16 font 4 "Months you could live without a salary"
field SV6 420 234 140 16 font 4 display 4
end 16 266 24 14
