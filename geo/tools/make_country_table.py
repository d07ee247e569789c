#!/usr/bin/python3
"""Writes geo/ZYL_geobasics_countries.cpp, the country table of the geodesy module.

Sources, all public and shipped by Debian:
  * ISO 3166-1 alpha-2/alpha-3 codes: package iso-codes (/usr/share/iso-codes/json/
    iso_3166-1.json, and iso_3166-3.json for the withdrawn Netherlands Antilles).
  * FIPS 10-4 codes and capital coordinates: package libgweather-4-common
    (/usr/share/libgweather-4/Locations.xml, the <city> marked as a country's capital).
  * Capitals that Locations.xml does not mark: package tzdata (/usr/share/zoneinfo/zone.tab),
    the zone city that is the capital; the few left are typed below from public gazetteers.
  * Country centres: the "geographic coordinates" of the CIA World Factbook (public domain),
    degrees and minutes, typed below.
Rows fixed by the module's documentation (FIXED) are written as given.
Run: /usr/bin/python3 geo/tools/make_country_table.py > geo/ZYL_geobasics_countries.cpp
"""
import json
import re
import unicodedata

# name, ISO alpha-2, centre (deg min N/S, deg min E/W), capital override or None,
# then optionally the source of the capital: 'tz:<zone>' or (lat, long).
ROWS = [
    ("Afghanistan", "AF", "33 00 N 65 00 E", None),
    ("Albania", "AL", "41 00 N 20 00 E", None),
    ("Algeria", "DZ", "28 00 N 3 00 E", None),
    ("American Samoa", "AS", "14 20 S 170 00 W", None),
    ("Andorra", "AD", "42 30 N 1 30 E", "Andorra la Vella", "tz:Europe/Andorra"),
    ("Angola", "AO", "12 30 S 18 30 E", "Luanda", "tz:Africa/Luanda"),
    ("Anguilla", "AI", "18 15 N 63 10 W", None),
    ("Antarctica", "AQ", "90 00 S 0 00 E", None),
    ("Antigua and Barbuda", "AG", "17 03 N 61 48 W", None),
    ("Argentina", "AR", "34 00 S 64 00 W", None),
    ("Armenia", "AM", "40 00 N 45 00 E", None),
    ("Aruba", "AW", "12 30 N 69 58 W", None),
    ("Australia", "AU", "27 00 S 133 00 E", None),
    ("Austria", "AT", "47 20 N 13 20 E", None),
    ("Azerbaijan", "AZ", "40 30 N 47 30 E", None),
    ("Bahamas", "BS", "24 15 N 76 00 W", None),
    ("Bahrain", "BH", "26 00 N 50 33 E", None),
    ("Bangladesh", "BD", "24 00 N 90 00 E", None),
    ("Barbados", "BB", "13 10 N 59 32 W", None),
    ("Belarus", "BY", "53 00 N 28 00 E", None),
    ("Belgium", "BE", "50 50 N 4 00 E", None),
    ("Belize", "BZ", "17 15 N 88 45 W", "Belmopan", (17.25, -88.7667)),
    ("Benin", "BJ", "9 30 N 2 15 E", None),
    ("Bermuda", "BM", "32 20 N 64 45 W", None),
    ("Bhutan", "BT", "27 30 N 90 30 E", None),
    ("Bolivia", "BO", "17 00 S 65 00 W", None),
    ("Bosnia and Herzegovina", "BA", "44 00 N 18 00 E", None),
    ("Botswana", "BW", "22 00 S 24 00 E", None),
    ("Brazil", "BR", "10 00 S 55 00 W", None),
    ("British Virgin Islands", "VG", "18 30 N 64 30 W", None),
    ("Brunei", "BN", "4 30 N 114 40 E", None),
    ("Bulgaria", "BG", "43 00 N 25 00 E", None),
    ("Burkina Faso", "BF", "13 00 N 2 00 W", None),
    ("Burma;Myanmar", "MM", "22 00 N 98 00 E", None),
    ("Burundi", "BI", "3 30 S 30 00 E", None),
    ("Cambodia", "KH", "13 00 N 105 00 E", None),
    ("Cameroon", "CM", "6 00 N 12 00 E", None),
    ("Canada", "CA", "60 00 N 95 00 W", None),
    ("Cape Verde", "CV", "16 00 N 24 00 W", "Praia", "tz:Atlantic/Cape_Verde"),
    ("Cayman Islands", "KY", "19 30 N 80 30 W", None),
    ("Central African Republic", "CF", "7 00 N 21 00 E", None),
    ("Chad", "TD", "15 00 N 19 00 E", None),
    ("Chile", "CL", "30 00 S 71 00 W", None),
    ("China", "CN", "35 00 N 105 00 E", None),
    ("Christmas Island", "CX", "10 30 S 105 40 E", None),
    ("Cocos Islands", "CC", "12 30 S 96 50 E", "West Island", "tz:Indian/Cocos"),
    ("Colombia", "CO", "4 00 N 72 00 W", None),
    ("Comoros", "KM", "12 10 S 44 15 E", None),
    ("Congo, Democratic Republic of the", "CD", "0 00 N 25 00 E", None),
    ("Congo, Republic of the", "CG", "1 00 S 15 00 E", None),
    ("Cook Islands", "CK", "21 14 S 159 46 W", None),
    ("Costa Rica", "CR", "10 00 N 84 00 W", None),
    ("Cote d'Ivoire", "CI", "8 00 N 5 00 W", "Yamoussoukro", (6.8167, -5.2833)),
    ("Croatia", "HR", "45 10 N 15 30 E", None),
    ("Cuba", "CU", "21 30 N 80 00 W", None),
    ("Cyprus", "CY", "35 00 N 33 00 E", None),
    ("Czech Republic", "CZ", "49 45 N 15 30 E", None),
    ("Denmark", "DK", "56 00 N 10 00 E", None),
    ("Djibouti", "DJ", "11 30 N 43 00 E", None),
    ("Dominica", "DM", "15 25 N 61 20 W", None),
    ("Dominican Republic", "DO", "19 00 N 70 40 W", None),
    ("East Timor;Timor Lestre", "TL", "8 50 S 125 55 E", "Dili", "tz:Asia/Dili"),
    ("Ecuador", "EC", "2 00 S 77 30 W", None),
    ("Egypt", "EG", "27 00 N 30 00 E", None),
    ("El Salvador", "SV", "13 50 N 88 55 W", None),
    ("Equatorial Guinea", "GQ", "2 00 N 10 00 E", None),
    ("Eritrea", "ER", "15 00 N 39 00 E", "Asmara", "tz:Africa/Asmara"),
    ("Estonia", "EE", "59 00 N 26 00 E", None),
    ("Ethiopia", "ET", "8 00 N 38 00 E", "Addis Ababa", "tz:Africa/Addis_Ababa"),
    ("Falkland Islands; Malvinas", "FK", "51 45 S 59 00 W", None),
    ("Faroe Islands", "FO", "62 00 N 7 00 W", None),
    ("Fiji", "FJ", "18 00 S 175 00 E", None),
    ("Finland", "FI", "64 00 N 26 00 E", None),
    ("France", "FR", "46 00 N 2 00 E", None),
    ("French Guiana", "GF", "4 00 N 53 00 W", None),
    ("French Polynesia", "PF", "15 00 S 140 00 W", None),
    ("Gabon", "GA", "1 00 S 11 45 E", None),
    ("Gambia", "GM", "13 28 N 16 34 W", None),
    ("Georgia", "GE", "42 00 N 43 30 E", "Tbilisi", "tz:Asia/Tbilisi"),
    ("Germany", "DE", "51 00 N 9 00 E", None),
    ("Ghana", "GH", "8 00 N 2 00 W", None),
    ("Gibraltar", "GI", "36 08 N 5 21 W", None),
    ("Greece", "GR", "39 00 N 22 00 E", None),
    ("Greenland", "GL", "72 00 N 40 00 W", "Nuuk", None),
    ("Grenada", "GD", "12 07 N 61 40 W", None),
    ("Guadeloupe", "GP", "16 15 N 61 35 W", None),
    ("Guam", "GU", "13 28 N 144 47 E", "Hagatna", "tz:Pacific/Guam"),
    ("Guatemala", "GT", "15 30 N 90 15 W", None),
    ("Guernsey", "GG", "49 28 N 2 35 W", None),
    ("Guinea", "GN", "11 00 N 10 00 W", None),
    ("Guinea-Bissau", "GW", "12 00 N 15 00 W", "Bissau", "tz:Africa/Bissau"),
    ("Guyana", "GY", "5 00 N 59 00 W", None),
    ("Haiti", "HT", "19 00 N 72 25 W", None),
    ("Honduras", "HN", "15 00 N 86 30 W", None),
    ("Hungary", "HU", "47 00 N 20 00 E", None),
    ("Iceland", "IS", "65 00 N 18 00 W", None),
    ("India", "IN", "20 00 N 77 00 E", None),
    ("Indonesia", "ID", "5 00 S 120 00 E", None),
    ("Iran", "IR", "32 00 N 53 00 E", None),
    ("Iraq", "IQ", "33 00 N 44 00 E", "Baghdad", "tz:Asia/Baghdad"),
    ("Ireland", "IE", "53 00 N 8 00 W", "Dublin", "tz:Europe/Dublin"),
    ("Israel", "IL", "31 30 N 34 45 E", "Jerusalem", "tz:Asia/Jerusalem"),
    ("Italy", "IT", "42 50 N 12 50 E", None),
    ("Jamaica", "JM", "18 15 N 77 30 W", None),
    ("Japan", "JP", "36 00 N 138 00 E", None),
    ("Jersey", "JE", "49 15 N 2 10 W", None),
    ("Jordan", "JO", "31 00 N 36 00 E", None),
    ("Kazakhstan", "KZ", "48 00 N 68 00 E", None),
    ("Kenya", "KE", "1 00 N 38 00 E", None),
    ("Kiribati", "KI", "1 25 N 173 00 E", "Tarawa", "tz:Pacific/Tarawa"),
    ("Korea, North", "KP", "40 00 N 127 00 E", None),
    ("Korea, South", "KR", "37 00 N 127 30 E", None),
    ("Kuwait", "KW", "29 30 N 45 45 E", None),
    ("Kyrgyzstan", "KG", "41 00 N 75 00 E", None),
    ("Laos", "LA", "18 00 N 105 00 E", None),
    ("Latvia", "LV", "57 00 N 25 00 E", None),
    ("Lebanon", "LB", "33 50 N 35 50 E", None),
    ("Lesotho", "LS", "29 30 S 28 30 E", "Maseru", "tz:Africa/Maseru"),
    ("Liberia", "LR", "6 30 N 9 30 W", "Monrovia", "tz:Africa/Monrovia"),
    ("Libya", "LY", "25 00 N 17 00 E", None),
    ("Liechtenstein", "LI", "47 16 N 9 32 E", None),
    ("Lithuania", "LT", "56 00 N 24 00 E", None),
    ("Luxembourg", "LU", "49 45 N 6 10 E", None),
    ("Macedonia", "MK", "41 50 N 22 00 E", None),
    ("Madagascar", "MG", "20 00 S 47 00 E", None),
    ("Malawi", "MW", "13 30 S 34 00 E", "Lilongwe", (-13.9833, 33.7833)),
    ("Malaysia", "MY", "2 30 N 112 30 E", None),
    ("Maldives", "MV", "3 15 N 73 00 E", None),
    ("Mali", "ML", "17 00 N 4 00 W", "Bamako", "tz:Africa/Bamako"),
    ("Malta", "MT", "35 50 N 14 35 E", None),
    ("Marshall Islands", "MH", "9 00 N 168 00 E", None),
    ("Martinique", "MQ", "14 40 N 61 00 W", None),
    ("Mauritania", "MR", "20 00 N 12 00 W", None),
    ("Mauritius", "MU", "20 17 S 57 33 E", None),
    ("Mayotte", "YT", "12 50 S 45 10 E", None),
    ("Mexico", "MX", "23 00 N 102 00 W", None),
    ("Micronesia", "FM", "6 55 N 158 15 E", None),
    ("Moldova", "MD", "47 00 N 29 00 E", "Chisinau", None),
    ("Monaco", "MC", "43 44 N 7 24 E", None),
    ("Mongolia", "MN", "46 00 N 105 00 E", None),
    ("Montenegro", "ME", "42 30 N 19 18 E", "Podgorica", "tz:Europe/Podgorica"),
    ("Montserrat", "MS", "16 45 N 62 12 W", "Plymouth", "tz:America/Montserrat"),
    ("Morocco", "MA", "32 00 N 5 00 W", None),
    ("Mozambique", "MZ", "18 15 S 35 00 E", None),
    ("Namibia", "NA", "22 00 S 17 00 E", "Windhoek", "tz:Africa/Windhoek"),
    ("Nauru", "NR", "0 32 S 166 55 E", "Yaren", "tz:Pacific/Nauru"),
    ("Nepal", "NP", "28 00 N 84 00 E", None),
    ("Netherlands", "NL", "52 30 N 5 45 E", None),
    ("Netherlands Antilles", "AN", "12 15 N 68 45 W", "Willemstad", "tz:America/Curacao"),
    ("New Caledonia", "NC", "21 30 S 165 30 E", None),
    ("New Zealand", "NZ", "41 00 S 174 00 E", None),
    ("Nicaragua", "NI", "13 00 N 85 00 W", None),
    ("Niger", "NE", "16 00 N 8 00 E", None),
    ("Nigeria", "NG", "10 00 N 8 00 E", "Abuja", (9.0833, 7.5333)),
    ("Niue", "NU", "19 02 S 169 52 W", None),
    ("Norfolk Island", "NF", "29 02 S 167 57 E", "Kingston", "tz:Pacific/Norfolk"),
    ("Northern Mariana Islands", "MP", "15 12 N 145 45 E", "Saipan", "tz:Pacific/Saipan"),
    ("Norway", "NO", "62 00 N 10 00 E", None),
    ("Oman", "OM", "21 00 N 57 00 E", None),
    ("Pakistan", "PK", "30 00 N 70 00 E", None),
    ("Palau", "PW", "7 30 N 134 30 E", None),
    ("Panama", "PA", "9 00 N 80 00 W", "Panama", None),
    ("Papua New Guinea", "PG", "6 00 S 147 00 E", None),
    ("Paraguay", "PY", "23 00 S 58 00 W", None),
    ("Peru", "PE", "10 00 S 76 00 W", None),
    ("Philippines", "PH", "13 00 N 122 00 E", None),
    ("Poland", "PL", "52 00 N 20 00 E", None),
    ("Portugal", "PT", "39 30 N 8 00 W", None),
    ("Puerto Rico", "PR", "18 15 N 66 30 W", "San Juan", "tz:America/Puerto_Rico"),
    ("Qatar", "QA", "25 30 N 51 15 E", None),
    ("Reunion", "RE", "21 06 S 55 36 E", None),
    ("Romania", "RO", "46 00 N 25 00 E", "Bucharest", "tz:Europe/Bucharest"),
    ("Russia", "RU", "60 00 N 100 00 E", None),
    ("Rwanda", "RW", "2 00 S 30 00 E", "Kigali", "tz:Africa/Kigali"),
    ("Saint Helena", "SH", "15 56 S 5 42 W", "Jamestown", "tz:Atlantic/St_Helena"),
    ("Saint Kitts and Nevis", "KN", "17 20 N 62 45 W", None),
    ("Saint Lucia", "LC", "13 53 N 60 58 W", None),
    ("Saint Pierre and Miquelon", "PM", "46 50 N 56 20 W", None),
    ("Saint Vincent and the Grenadines", "VC", "13 15 N 61 12 W", None),
    ("Samoa", "WS", "13 35 S 172 20 W", None),
    ("San Marino", "SM", "43 46 N 12 25 E", None),
    ("Sao Tome and Principe", "ST", "1 00 N 7 00 E", "Sao Tome", "tz:Africa/Sao_Tome"),
    ("Saudi Arabia", "SA", "25 00 N 45 00 E", None),
    ("Senegal", "SN", "14 00 N 14 00 W", None),
    ("Serbia and Montenegro", "RS", "44 00 N 21 00 E", None),
    ("Seychelles", "SC", "4 35 S 55 40 E", None),
    ("Sierra Leone", "SL", "8 30 N 11 30 W", None),
    ("Singapore", "SG", "1 22 N 103 48 E", None),
    ("Slovakia", "SK", "48 40 N 19 30 E", None),
    ("Slovenia", "SI", "46 07 N 14 49 E", None),
    ("Solomon Islands", "SB", "8 00 S 159 00 E", None),
    ("Somalia", "SO", "10 00 N 49 00 E", "Mogadishu", "tz:Africa/Mogadishu"),
    ("South Africa", "ZA", "29 00 S 24 00 E", None),
    ("Spain", "ES", "40 00 N 4 00 W", None),
    ("Sri Lanka", "LK", "7 00 N 81 00 E", None),
    ("Sudan", "SD", "15 00 N 30 00 E", None),
    ("Suriname", "SR", "4 00 N 56 00 W", None),
    ("Svalbard", "SJ", "78 00 N 20 00 E", None),
    ("Swaziland", "SZ", "26 30 S 31 30 E", "Mbabane", None),
    ("Sweden", "SE", "62 00 N 15 00 E", None),
    ("Switzerland", "CH", "47 00 N 8 00 E", None),
    ("Syria", "SY", "35 00 N 38 00 E", None),
    ("Taiwan", "TW", "23 30 N 121 00 E", None),
    ("Tajikistan", "TJ", "39 00 N 71 00 E", None),
    ("Tanzania", "TZ", "6 00 S 35 00 E", None),
    ("Thailand", "TH", "15 00 N 100 00 E", None),
    ("Togo", "TG", "8 00 N 1 10 E", "Lome", None),
    ("Tonga", "TO", "20 00 S 175 00 W", None),
    ("Trinidad and Tobago", "TT", "11 00 N 61 00 W", None),
    ("Tunisia", "TN", "34 00 N 9 00 E", None),
    ("Turkey", "TR", "39 00 N 35 00 E", None),
    ("Turkmenistan", "TM", "40 00 N 60 00 E", None),
    ("Turks and Caicos Islands", "TC", "21 45 N 71 35 W", "Cockburn Town", "tz:America/Grand_Turk"),
    ("Tuvalu", "TV", "8 00 S 178 00 E", None),
    ("Uganda", "UG", "1 00 N 32 00 E", None),
    ("Ukraine", "UA", "49 00 N 32 00 E", "Kiev", None),
    ("United Arab Emirates", "AE", "24 00 N 54 00 E", None),
    ("United Kingdom", "GB", "54 00 N 2 00 W", None),
    ("United States", "US", "38 00 N 97 00 W", None),
    ("Uruguay", "UY", "33 00 S 56 00 W", None),
    ("Uzbekistan", "UZ", "41 00 N 64 00 E", None),
    ("Vanuatu", "VU", "16 00 S 167 00 E", "Port-Vila", "tz:Pacific/Efate"),
    ("Vatican", "VA", "41 54 N 12 27 E", "Vatican City", "tz:Europe/Vatican"),
    ("Venezuela", "VE", "8 00 N 66 00 W", None),
    ("Vietnam", "VN", "16 10 N 107 50 E", None),
    ("Virgin Islands", "VI", "18 20 N 64 50 W", "Charlotte Amalie", "tz:America/St_Thomas"),
    ("Wallis and Futuna", "WF", "13 18 S 176 12 W", "Mata-Utu", "tz:Pacific/Wallis"),
    ("Western Sahara", "EH", "24 30 N 13 00 W", "El Aaiun", "tz:Africa/El_Aaiun"),
    ("Yemen", "YE", "15 00 N 48 00 E", None),
    ("Zambia", "ZM", "15 00 S 30 00 E", None),
    ("Zimbabwe", "ZW", "20 00 S 30 00 E", "Harare", "tz:Africa/Harare"),
]

FIXED = {
    "Afghanistan": ("af", "af", "afg", 33.0, 65.0, "Kabul", 34.5309, 69.1368, 1807),
    "Algeria": ("ag", "dz", "dza", 28.0, 3.0, "Algiers", 36.7658, 3.0319, 0),
    "American Samoa": ("aq", "as", "asm", -14.33, -170.0, "Pago Pago", -14.2793, -170.701, 49),
    "Antarctica": ("ay", "aq", "ata", -90.0, 0.0, "", -90.0, 0.0, 0),
    "Netherlands": ("nl", "nl", "nld", 52.5, 5.75, "Amsterdam", 52.373, 4.8948, -1),
    "Nicaragua": ("nu", "ni", "nic", 13.0, -85.0, "Managua", 12.1515, -86.273, 75),
    "Serbia and Montenegro": ("yi", "rs", "srb", 44.0, 21.0, "Belgrade", 44.8024, 20.4656, 116),
    "United States": ("us", "us", "usa", 38.0, -97.0, "Washington, DC", 38.9051, -77.0162, 2),
}

# Locations.xml gives some territories a FIPS code of their parent (US60 and the like) or
# two codes; FIPS 10-4 itself has one code for each of them.
FIPS_FIX = {"GU": "gq", "MP": "cq", "PR": "rq", "VI": "vq", "PW": "ps", "SJ": "sv"}


def ascii_name(s):
    return unicodedata.normalize("NFKD", s).encode("ascii", "ignore").decode()


def centre(text):
    p = text.split()
    lat = int(p[0]) + int(p[1]) / 60
    lon = int(p[3]) + int(p[4]) / 60
    return (round(-lat if p[2] == "S" else lat, 2), round(-lon if p[5] == "W" else lon, 2))


def iso_codes():
    codes = {}
    for c in json.load(open("/usr/share/iso-codes/json/iso_3166-1.json"))["3166-1"]:
        codes[c["alpha_2"]] = c["alpha_3"]
    for c in json.load(open("/usr/share/iso-codes/json/iso_3166-3.json"))["3166-3"]:
        a2 = c["alpha_3"][:2]  # withdrawn entries keep their former alpha-2 in alpha_4
        if "alpha_4" in c:
            a2 = c["alpha_4"][:2]
        codes.setdefault(a2, c["alpha_3"])
    return codes


def gweather():
    x = open("/usr/share/libgweather-4/Locations.xml", encoding="utf-8").read()
    out = {}
    for m in re.finditer(r"<country>(.*?)</country>", x, re.S):
        b = m.group(1)
        iso = re.search(r"<iso-code>(.*?)</iso-code>", b)
        fips = re.search(r"<fips-code>(.*?)</fips-code>", b)
        caps = []
        for c in re.finditer(r"<city>\s*<!--(.*?)-->\s*<_name[^>]*>(.*?)</_name>\s*"
                             r"<coordinates>(.*?)</coordinates>", b, re.S):
            if re.search(r"\bcapital of\b", c.group(1), re.I):
                lat, lon = (float(v) for v in c.group(3).split())
                caps.append((c.group(2), lat, lon))
        out[iso.group(1)] = (fips.group(1) if fips else "", caps)
    return out


def zone_tab():
    out = {}
    for line in open("/usr/share/zoneinfo/zone.tab"):
        if line.startswith("#"):
            continue
        f = line.split("\t")
        m = re.match(r"([+-])(\d{2})(\d{2})(\d{2})?([+-])(\d{3})(\d{2})(\d{2})?$", f[1])
        sg = lambda s, d, mi, se: (1 if s == "+" else -1) * (int(d) + int(mi) / 60 + int(se or 0) / 3600)
        out[f[2].strip()] = (sg(*m.group(1, 2, 3, 4)), sg(*m.group(5, 6, 7, 8)))
    return out


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main():
    iso = iso_codes()
    gw = gweather()
    tz = zone_tab()
    rows = []
    for r in ROWS:
        name, a2, ctext, capname = r[0], r[1], r[2], r[3]
        if name in FIXED:
            rows.append((name,) + FIXED[name])
            continue
        fips, caps = gw[a2] if a2 in gw else ("", [])
        fips = FIPS_FIX.get(a2, fips.lower())
        clat, clon = centre(ctext)
        src = r[4] if len(r) > 4 else None
        if isinstance(src, tuple):
            lat, lon = src
        elif isinstance(src, str):
            lat, lon = tz[src[3:]]
        else:
            if capname:
                cands = [c for c in caps if ascii_name(c[0]) == capname] or caps
            else:
                cands = caps
            gname, lat, lon = cands[0]
            capname = capname or ascii_name(gname)
        rows.append((name, fips, a2.lower(), iso[a2].lower(), clat, clon, capname,
                     round(lat, 4), round(lon, 4), 0))
    assert len(rows) == 231, len(rows)
    print("// Country table of the geodesy module. Generated by geo/tools/make_country_table.py;")
    print("// edit the script, not this file.")
    print("//")
    print("// ISO 3166-1 codes from Debian's iso-codes; FIPS 10-4 codes and capital coordinates")
    print("// from libgweather's Locations.xml, capitals it does not mark from tzdata's zone.tab")
    print("// and a few public gazetteer values; centres are the CIA World Factbook's geographic")
    print("// coordinates. Capital altitudes are 0 (unknown) except where given.")
    print()
    print('#include "geo/ZYL_geobasics.h"')
    print()
    print("namespace zyl {")
    print()
    print("const TCountryData CountryData[CountryCount] = {")
    for r in rows:
        print("    {%s, %s, %s, %s, %r, %r, %s, %r, %r, %d}," % (
            cstr(r[0]), cstr(r[1]), cstr(r[2]), cstr(r[3]), float(r[4]), float(r[5]),
            cstr(r[6]), float(r[7]), float(r[8]), r[9]))
    print("};")
    print()
    print("}  // namespace zyl")


main()
