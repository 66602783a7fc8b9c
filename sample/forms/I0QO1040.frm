# Form 110, Owner's Income Summary: every field on one page, in the order of its ids.
form 110
page 615 274

area 0 0 614 40 colour 11
text 16 8 420 24 font 12 colour 8 "Owner's Income Summary"
text 440 12 170 16 font 4 colour 1 "Sample form I0QO1040"
rule 0 40 614 40 pen 2
text 16 60 30 16 font 5 "1"
text 44 60 300 16 font 4 "Business income"
field T1 440 58 150 16 font 4 display 4
text 16 84 30 16 font 5 "2"
text 44 84 300 16 font 4 "Self-employment tax"
field T2 440 82 150 16 font 4 display 4
text 16 108 30 16 font 5 "3"
text 44 108 300 16 font 4 "Deductible half of the tax"
field T3 440 106 150 16 font 4 display 4
text 16 132 30 16 font 5 "4"
text 44 132 300 16 font 4 "Income less the deduction"
field T4 440 130 150 16 font 4 display 4
text 16 156 30 16 font 5 "5"
text 44 156 300 16 font 4 "Other income"
field T5 440 154 150 16 font 4 display 4
text 16 180 30 16 font 5 "6"
text 44 180 300 16 font 4 "Total income"
field T6 440 178 150 16 font 4 display 4
end 16 210 24 14

# Supporting forms: the income statement and the self-employment worksheet.
getf T1 2 1001 12
getf T2 3 1001 3
getf T3 3 1 4
getf T4 2 0 12
getf T4 3 0 4
